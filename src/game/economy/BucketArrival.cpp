/*
 * Judges one body at a time. Notice records the body, both positions and its resources, and the
 * other methods work on that record, so they may be used only after it has returned true.
 */
#include "game/economy/BucketArrival.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "game/bonding/CombinedObject.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline game {

bool BucketArrival::Notice(const Collider& bucketTrigger, const Collider& entering) {
    body = entering.GetComponentInParent<Rigidbody>();
    // Several colliders of one body may enter in the step that takes it.
    if (!body || body->IsMarkedForDestruction() || !entering.GetComponentInParent<KVRInteractable>())
        return false;
    bucket = bucketTrigger.GetTransform().Position();
    entry = entering.GetTransform().Position();
    body->GetComponentsInChildren(resources);
    return true;
}

bool BucketArrival::IsAllOf(std::optional<ResourceFlavor> flavor) const {
    const auto fits = [&](const Ref<Resource>& resource) { return !flavor || resource->Flavor == *flavor; };
    // all_of holds for an empty list, so the first test is what refuses a body without resources.
    return !resources.empty() && std::ranges::all_of(resources, fits);
}

bool BucketArrival::IsCompound() const {
    return static_cast<bool>(body->GetComponent<CombinedObject>());
}

void BucketArrival::Swallow() const {
    FmodAudio::PlayOneShot(FmodEvents::Tools_CollectorDeposit, bucket);
    Destroy(body->GetGameObject());
}

void BucketArrival::TossOut() const {
    constexpr float Outward = 1.25f, Upward = 1.5f;  // m/s
    // Height counts in the normalization, so a steep entry gets less sideways speed: a direction
    // of (0.6, 0.8, 0) gives a velocity of (0.75, 1.5, 0).
    const Vector3 away = Normalized(entry - bucket);
    body->SetVelocity({away.x * Outward, Upward, away.z * Outward});
}

}
