#pragma once

#include "game/economy/PumpNozzle.h"

namespace vessen::inline game {

/// A pump built onto the HarvesterPort above it.
class PermanentHarvesterNozzle final : public PumpNozzle {
public:
    PermanentHarvesterNozzle() : PumpNozzle(ForwardStroke::LosesTravel) {}
    static void Describe(TypeInfo<PermanentHarvesterNozzle>& type);
    /// The first one loaded; empty when there is none.
    static Ref<PermanentHarvesterNozzle> Instance();

private:
    void Awake() override;
    void FixedUpdate() override { Pump(collector, GetTransform()); }

    Ref<FruitCollector> collector;
};

}
