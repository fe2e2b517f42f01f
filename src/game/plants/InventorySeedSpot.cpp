/*
 * Describes a petal's number and effect, and tells a petal's leaf when it opened. Awake runs Open
 * before the first step, as FixedUpdate needs the renderer that is found there; a later Open
 * restarts the time, which the next step passes on.
 */
#include "game/plants/InventorySeedSpot.h"

#include "game/plants/Inventory.h"

namespace vessen::inline game {

VESSEN_REGISTER(InventorySeedSpot);
VESSEN_REGISTER(SeedSelectionPetal);

void InventorySeedSpot::Describe(TypeInfo<InventorySeedSpot>& type) {
    type.Field("NumberDisplay", &InventorySeedSpot::NumberDisplay)
        .Field("SeedAddedEffect", &InventorySeedSpot::SeedAddedEffect);
}

void SeedSelectionPetal::Describe(TypeInfo<SeedSelectionPetal>& type) {
    type.Field("SpawnLocation", &SeedSelectionPetal::SpawnLocation)
        .Field("Number", &SeedSelectionPetal::Number)
        .Method("Open", &SeedSelectionPetal::Open);
}

void SeedSelectionPetal::Awake() {
    constexpr float Offset = 0.02f;  // m
    Open();
    const Transform& flower = Inventory::Instance().GetTransform();
    // For an unturned flower the number sits 2 cm up, forward and to the left, turned half round.
    Number->GetTransform().SetPose(SpawnLocation->Position() +
                                       Offset * (flower.Up() - flower.Right() + flower.Forward()),
                                   flower.Rotation() * AngleAxis(180.0f, Axis::Up));
}

void SeedSelectionPetal::Open() {
    timeOpened = static_cast<float>(Time::Now());
    leaf = GetComponentInChildren<Renderer>();
}

void SeedSelectionPetal::FixedUpdate() {
    leaf->Properties().SetFloat("_TimeStart", timeOpened);
}

}
