/*
 * Lets a planted thing be pulled out by a grab spot and swaps it for its seed, which goes straight
 * into the hand that pulled. Awake listens to the spot and applies the CanBeRemoved setting, which
 * works by switching the spot's whole object on or off.
 */
#include "game/plants/RemovablePlant.h"

#include "core/audio/FmodAudio.h"
#include "core/player/PlayerRig.h"
#include "core/serialization/CoreUtils.h"

namespace vessen::inline game {

void RemovablePlant::Describe(TypeInfo<RemovablePlant>& type) {
    type.Field("OriginalSeed", &RemovablePlant::OriginalSeed)
        .Field("CanBeRemoved", &RemovablePlant::CanBeRemoved)
        .Field("RemovalGrabSpot", &RemovablePlant::RemovalGrabSpot)
        .Method("SetCanBeRemoved", &RemovablePlant::SetCanBeRemoved);
}

void RemovablePlant::Awake() {
    RemovalGrabSpot->OnBeginInteraction.Subscribe(this, [this] { PullOut(); });
    SetCanBeRemoved(CanBeRemoved);
}

void RemovablePlant::SetCanBeRemoved(bool can) {
    CanBeRemoved = can;
    RemovalGrabSpot->GetGameObject().SetActive(can);
}

void RemovablePlant::PullOut() {
    // Must be read before the detach below, after which the spot has no hand to ask for.
    KVRHand& hand = *RemovalGrabSpot->AttachedHand();
    RemovalGrabSpot->DetachAllHands();
    // Both hands closing on it in one step get one seed between them.
    if (!hand.GetComponentInParent<PlayerRig>()->IsReal || IsMarkedForDestruction())
        return;
    // Marks the plant, which is what turns away a second PullOut; its members are still read
    // below.
    Destroy(GetGameObject());
    const Vector3 position = hand.GetTransform().Position();
    hand.BeginInteraction(*CoreUtils::SpawnPrefab(OriginalSeed, position, {})->GetComponent<KVRInteractableItem>());
    FmodAudio::PlayOneShot(FmodEvents::Player_Planting_RemoveSeed, RemovalSoundPosition(position));
}

}
