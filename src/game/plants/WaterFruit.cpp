/*
 * Bursts a drop when it is grabbed or struck by a knife, and sticks it to a toothpick that it
 * hits. Both ways of bursting run through OnGrab, so ExplodeOnGrab holds off the knife as well as
 * the hand.
 */
#include "game/plants/WaterFruit.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/Collision.h"
#include "game/bonding/BonderToothpick.h"
#include "game/bonding/Knife.h"
#include "game/economy/Resource.h"

namespace vessen::inline game {

VESSEN_REGISTER(WaterFruit);

void WaterFruit::Describe(TypeInfo<WaterFruit>& type) {
    type.Field("ExplodePrefab", &WaterFruit::ExplodePrefab)
        .Field("Interactable", &WaterFruit::Interactable)
        .Field("Collider", &WaterFruit::Collider)
        .Field("ExplodeOnGrab", &WaterFruit::ExplodeOnGrab);
}

void WaterFruit::Awake() {
    Interactable->OnBeginInteraction.Subscribe(this, [this] { OnGrab(); });
}

void WaterFruit::OnGrab() {
    // The second test allows one burst per drop, even if a hand and a knife reach it in the same
    // step.
    if (!ExplodeOnGrab || IsMarkedForDestruction())
        return;
    const Vector3 position = GetTransform().Position();
    Instantiate(ExplodePrefab, {.Position = position, .Rotation = GetTransform().Rotation()});
    if (const Ref<Resource> resource = GetComponent<Resource>())
        resource->OnMarkForDestroy.Emit();
    Destroy(GetGameObject());
    FmodAudio::PlayOneShot(FmodEvents::Plants_Waterfruit_Splat, position);
}

void WaterFruit::OnCollisionEnter(const Collision& collision) {
    // A knife ends the matter here, even when the drop does not burst, so the toothpick test is
    // skipped.
    if (collision.OtherCollider->GetComponentInParent<Knife>()) {
        OnGrab();
        return;
    }
    if (const Ref<BonderToothpick> toothpick = collision.OtherCollider->GetComponentInParent<BonderToothpick>())
        toothpick->AttachNearestEnd(*Collider);
}

}
