/*
 * Ties a pump handle to the collector of the HarvesterPort above it, which must exist.
 */
#include "game/economy/PermanentHarvesterNozzle.h"

#include "engine/scene/Scene.h"
#include "game/economy/FruitCollector.h"
#include "game/economy/HarvesterPort.h"

namespace vessen::inline game {

VESSEN_REGISTER(PermanentHarvesterNozzle);

void PermanentHarvesterNozzle::Describe(TypeInfo<PermanentHarvesterNozzle>& type) {
    type.Extends<PumpNozzle>().ExecuteAfter<HarvesterPort>();
}

Ref<PermanentHarvesterNozzle> PermanentHarvesterNozzle::Instance() {
    return FindCached<PermanentHarvesterNozzle>();
}

void PermanentHarvesterNozzle::Awake() {
    // Records the rest pose that SetHandleLocked puts the handle back to, so it comes first.
    PumpNozzle::Awake();
    collector = GetComponentInParent<HarvesterPort>()->Container;
    SetHandleLocked(false);
}

}
