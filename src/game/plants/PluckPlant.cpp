/*
 * Keeps one fruit hanging at FruitPosition and lets a hand take it once it is ripe. Each fixed
 * step hangs a fruit if there is none and then lets it grow; a grab, heard through the fruit's
 * Resource, either sets it back or frees it and starts the next. While it hangs, its collider is a
 * trigger and near-field grabbing is off, and plucking undoes both.
 */
#include "game/plants/PluckPlant.h"

#include "core/audio/FmodAudio.h"
#include "core/clock/LoopingManager.h"
#include "core/serialization/CoreUtils.h"
#include "game/economy/Resource.h"

namespace vessen::inline game {

VESSEN_REGISTER(PluckPlant);

void PluckPlant::Describe(TypeInfo<PluckPlant>& type) {
    type.Extends<GrowthPlant>()
        .Field("RegrowSound", &PluckPlant::RegrowSound)
        .ExecuteAfter<LoopingManager>()
        .ExecuteAfter<KVRHand>();
}

void PluckPlant::OnPlant() {
    FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_GrowIn, GetTransform().Position());
}

void PluckPlant::FixedUpdate() {
    if (!fruit)
        SpawnFruit();
    Grow();
}

void PluckPlant::SpawnFruit() {
    growthFrames = 0;
    Hang(*CoreUtils::SpawnPrefab(FruitToSpawn, FruitPosition->Position(), {}, {.Parent = GetTransform()}));
    if (!RegrowSound.IsEmpty())
        FmodAudio::PlayOneShot(RegrowSound, FruitPosition->Position());

    ShrinkScaleRoot();
    fruit->GetComponentInChildren<Collider>()->SetTrigger(true);
    // Keeps the fruit's own setting, which Pluck gives back.
    fruitCanBeNearFieldGrabbed = std::exchange(fruit->CanBeNearFieldGrabbed, false);
    if (const Ref<Resource> resource = fruit->GetComponent<Resource>())
        onManipulate = resource->OnManipulate.Subscribe(this, [this] { OnGrabFruit(); });
}

void PluckPlant::OnGrabFruit() {
    if (growing)
        SnapBack();
    else
        Pluck();
}

void PluckPlant::SnapBack() {
    FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_FruitPluckEarly, fruit->GetTransform().Position());
    fruit->DetachAllHands();
    fruit->GetTransform().SetPose(FruitPosition->Position(), {});
    growthFrames = 0;
}

void PluckPlant::Pluck() {
    FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_FruitPluck, fruit->GetTransform().Position());
    scaleRoot->SetLocalScale(Vector3(1.0f));
    fruit->GetComponentInChildren<Collider>()->SetTrigger(false);
    fruit->CanBeNearFieldGrabbed = fruitCanBeNearFieldGrabbed;
    // Without this, a later grab of the picked fruit would still reach OnGrabFruit and act on its
    // successor.
    onManipulate = {};
    LetGo();
    SpawnFruit();
}

}
