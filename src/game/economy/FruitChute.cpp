/*
 * Makes a fruit that is only for show: it starts with a fixed velocity and spin, collides with
 * nothing, and changes no resource count.
 */
#include "game/economy/FruitChute.h"

#include "engine/physics/Rigidbody.h"
#include "game/economy/ResourceHelpers.h"

namespace vessen::inline game {

VESSEN_REGISTER(FruitChute);

void FruitChute::Describe(TypeInfo<FruitChute>& type) {
    type.Field("FruitSpawn", &FruitChute::FruitSpawn);
}

void FruitChute::SendFruit(ResourceFlavor flavor) const {
    constexpr float FallSeconds = 1.0f;
    const Ref<GameObject> prefab = ResourceHelpers::GetPrefab(flavor);
    if (!prefab)
        return;
    const Ref<GameObject> copy =
        Instantiate(prefab, {.Position = FruitSpawn->Position(), .Rotation = IdentityRotation});
    // The destruction is delayed, so the copy can still be set up below.
    Destroy(copy, FallSeconds);
    Rigidbody& body = *copy->GetComponent<Rigidbody>();
    body.SetDetectCollisions(false);
    body.SetVelocity({0.0f, -0.5f, 0.0f});
    body.SetAngularVelocity({0.3f, 1.0f, 3.0f});
}

}
