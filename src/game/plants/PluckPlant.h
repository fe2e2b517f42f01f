#pragma once

#include "game/plants/GrowthPlant.h"

namespace vessen::inline game {

/// Its fruit is picked by hand. One that is grabbed unripe snaps back and grows again from nothing.
class PluckPlant final : public GrowthPlant {
public:
    /// Of a new fruit appearing.
    AmbitGuid RegrowSound;

    PluckPlant() { TimeToGrowMeasures = 1.2f; }
    static void Describe(TypeInfo<PluckPlant>& type);

    void OnPlant() override;
    void OnGrabFruit();

private:
    void FixedUpdate() override;
    void SpawnFruit();
    void SnapBack();
    void Pluck();

    bool fruitCanBeNearFieldGrabbed = false;
    ScopedSubscription onManipulate;
};

}
