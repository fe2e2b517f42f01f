/*
 * Brings a knife back when a lever is pulled, and keeps the knife's motion and holder across
 * saves. The spawner reuses its one knife: it takes it out of all hands, moves it and stops it.
 * Save notes the clone and the hand that hold the knife, and Restore first puts back pose and
 * velocity and then gives it to that hand.
 */
#include "game/bonding/Knife.h"

#include "core/assistants/Assistant.h"
#include "core/audio/FmodAudio.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/hands/KVRPlayer.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {

namespace {

constexpr std::string_view HolderKey = "Grab_AssistantId", RightHandKey = "Grab_Hand";

}

VESSEN_REGISTER(KnifeBlade);
VESSEN_REGISTER(KnifeSpawner);
VESSEN_REGISTER(Knife);

void KnifeSpawner::Describe(TypeInfo<KnifeSpawner>& type) {
    type.Field("Knife", &KnifeSpawner::Knife)
        .Field("Loc_SpawnLocation", &KnifeSpawner::Loc_SpawnLocation)
        .Field("Lever", &KnifeSpawner::Lever)
        .Field("RespawnSound", &KnifeSpawner::RespawnSound);
}

void KnifeSpawner::Awake() {
    Lever->OnEngage.Subscribe(this, [this] {
        Respawn();
        FmodAudio::PlayOneShot(FmodEvents::Misc_Navigator_LeverEngage, Lever->Hinge->GetTransform().Position());
    });
}

void KnifeSpawner::Respawn() {
    // Comes first, so that a knife that was switched off is back in play before it is placed.
    Knife->SetActive(true);
    if (const Ref<KVRInteractableItem> item = Knife->GetComponent<KVRInteractableItem>()) {
        // A hand that still held the knife would otherwise keep its grip while the knife moves to
        // the spawn point.
        item->DetachAllHands();
        // Only the first grab after a respawn makes this sound, as the handler clears its own
        // subscription. Another respawn before that replaces the handler.
        firstGrab = item->OnBeginInteraction.Subscribe(this, [this] {
            FmodAudio::PlayOneShot(FmodEvents::Tools_Knife_Remove, Knife->GetTransform().Position());
            firstGrab = {};
        });
    }
    Knife->GetTransform().SetPose(Loc_SpawnLocation->Position(), Loc_SpawnLocation->Rotation());
    Rigidbody& body = *Knife->GetComponent<Rigidbody>();
    // Otherwise the knife would leave the spawn point with the speed it had before.
    body.SetVelocity({});
    body.SetAngularVelocity({});
    if (!RespawnSound.IsEmpty())
        FmodAudio::PlayOneShot(RespawnSound, GetTransform().Position());
}

void Knife::Describe(TypeInfo<Knife>& type) {
    type.Extends<SavableBehaviour>().Field("Spawner", &Knife::Spawner);
}

void Knife::Awake() {
    SavableBehaviour::Awake();
    GetComponent<KVRInteractableItem>()->CollisionSoundFilter = [](const Collision& collision) {
        // Lets through only hits on static objects.
        return collision.OtherObject().IsStatic();
    };
}

void Knife::Save(SaveState& state) {
    const Rigidbody& body = *GetComponent<Rigidbody>();
    state.Put("Position", body.Position());
    state.Put("Rotation", body.Rotation());
    state.Put("Velocity", body.Velocity());
    state.Put("AngularVelocity", body.AngularVelocity());

    const Ref<KVRHand> hand = GetComponent<KVRInteractableItem>()->AttachedHand();
    // Only a holder with an Assistant is noted. Any other hand counts as none here.
    if (const Ref<Assistant> clone = hand ? hand->Player->GetComponentInChildren<Assistant>() : nullptr) {
        state.Put(HolderKey, clone->Identity());
        state.Put(RightHandKey, hand->IsRight());
    } else {
        // Both keys are cleared, or a later Restore would give the knife to a clone that had
        // already let go.
        state.Clear(HolderKey);
        state.Clear(RightHandKey);
    }
}

void Knife::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    Rigidbody& body = *GetComponent<Rigidbody>();
    // Each value is optional, and one that is missing leaves the knife as it is.
    if (const auto position = state.Get<Vector3>("Position"))
        GetTransform().SetPosition(*position);
    if (const auto rotation = state.Get<Quaternion>("Rotation"))
        GetTransform().SetRotation(*rotation);
    if (const auto velocity = state.Get<Vector3>("Velocity"))
        body.SetVelocity(*velocity);
    if (const auto spin = state.Get<Vector3>("AngularVelocity"))
        body.SetAngularVelocity(*spin);

    const auto holder = state.Get<int>(HolderKey);
    const auto rightHand = state.Get<bool>(RightHandKey);
    // Save writes the two keys together, and both are needed: the clone alone does not say which
    // hand.
    if (holder && rightHand)
        ReturnToClone(*holder, *rightHand);
}

void Knife::ReturnToClone(int identity, bool rightHand) {
    const std::vector<Ref<Assistant>>& clones = Assistant::AllAssistants();
    const auto clone =
        std::ranges::find_if(clones, [&](const Ref<Assistant>& each) { return each->Identity() == identity; });
    // With no clone of that identity present, the knife just stays at its restored pose with its
    // restored velocity.
    if (clone == clones.end())
        return;
    // The KVRPlayer has to sit on the same object as the Assistant, as it is used unchecked.
    const KVRPlayer& player = *(*clone)->GetComponent<KVRPlayer>();
    KVRHand& hand = rightHand ? *player.RightHand : *player.LeftHand;
    hand.BeginInteraction(*GetComponent<KVRInteractableItem>());
    AmbitUtils::PrintWorldTransform(hand.GetTransform());
}

}
