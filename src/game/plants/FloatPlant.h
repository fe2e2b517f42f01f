#pragma once

#include "game/plants/GrowthPlant.h"

namespace vessen::inline game {

class FloatFruit;

/// Grows a floating fruit that, once ripe, comes away at the first touch: a grab, a bump or a hand's pass.
class FloatPlant final : public GrowthPlant {
public:
    FloatPlant() { TimeToGrowMeasures = 1.2f; }
    static void Describe(TypeInfo<FloatPlant>& type);

    Ref<FloatFruit> CurrentFruit() const { return floatFruit; }
    void OnPlant() override;
    /// Drops the fruit that hangs there, if any, and grows another from nothing.
    void ResetFruit();
    /// Lets the fruit go; the next grows from the following step.
    void OnDetachFruit();

private:
    void FixedUpdate() override;
    void SpawnFruit();
    void Ripen();

    Ref<FloatFruit> floatFruit;
    ScopedSubscription onManipulate;
};

}
