/*
 * Listens for the start of a clone recording and, if either hand holds a lily pad at that moment,
 * shows a warning card over the pad and cancels the recording. The check is made once per start,
 * so a pad picked up later in the recording is not noticed here.
 */
#include "prototype/setup/LilypadCloneCancel.h"

#include "core/assistants/CloningTool.h"
#include "core/hud/TextCard.h"
#include "core/player/PlayerRig.h"
#include "core/player/RealPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "game/plants/LilypadPlant.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "kappel/hands/KVRHand.h"

namespace vessen::inline prototype {

namespace {

constexpr float CardHeight = 0.2f;  ///< m above the pad
constexpr float CardSeconds = 3.0f;

/// The pad that the hand holds, on the held object or above it.
Ref<LilypadPlant> HeldPad(const Ref<PlayerHand>& hand) {
    if (!hand)
        return {};
    const Ref<KVRHand> kit = hand->GetComponentInChildren<KVRHand>();
    if (!kit || !kit->CurrentlyInteracting)
        return {};
    // The search goes upwards because the grabbed object may be only a part of the pad.
    return kit->CurrentlyInteracting->GetComponentInParent<LilypadPlant>();
}

}

VESSEN_REGISTER(LilypadCloneCancel);

void LilypadCloneCancel::Describe(TypeInfo<LilypadCloneCancel>&) {}

void LilypadCloneCancel::Awake() {
    // The tool is looked up once; if none is found at Awake, no recording is watched.
    if (const Ref<CloningTool> tool = FindObjectOfType<CloningTool>())
        tool->OnStartRecording.Subscribe(this, [this, tool] { OnRecordingStarted(tool); });
}

void LilypadCloneCancel::OnRecordingStarted(const Ref<CloningTool>& tool) {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    if (!player || !player->Rig)
        return;
    // The left hand wins when both hold a pad, so only one card appears.
    Ref<LilypadPlant> pad = HeldPad(player->Rig->LeftHand);
    if (!pad)
        pad = HeldPad(player->Rig->RightHand);
    if (!pad)
        return;
    // The card is placed over the top body where the pad has one, otherwise over the pad's own
    // origin.
    const Ref<Transform> top = pad->TopRigidbody ? pad->TopRigidbody->GetTransform() : pad->GetTransform();
    TextCard::SpawnTemporary(Warning, top->Position() + Axis::Up * CardHeight, CardSeconds, 36.0f);
    if (tool)
        tool->CancelRecording();
}

}
