/*
 * Lets the player remove a clone by holding a button near it and letting go. The press only raises
 * a flag; while it is up, each fixed step picks the nearest clone that may be deleted, and
 * LateUpdate highlights that one. The release lowers the flag and deletes what the last fixed step
 * had picked.
 */
#include "core/assistants/AssistantTool.h"

#include "core/assistants/AssistantTransitionController.h"
#include "core/assistants/AssistantVisuals.h"
#include "core/assistants/CloningTool.h"
#include "core/audio/FmodAudio.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/player/PlayerRig.h"
#include "core/player/RealPlayer.h"
#include "engine/render/Material.h"

namespace vessen::inline core {
namespace {

bool MayBeDeleted(const Assistant& clone) {
    return !clone.Recording().IsAuthored || VessenCoreSettings::Get().AuthoringModeEnabled;
}

}

VESSEN_REGISTER(AssistantTool);

void AssistantTool::Describe(TypeInfo<AssistantTool>& type) {
    type.Field("SelectionMaterial", &AssistantTool::SelectionMaterial);
    // It hears the button before the cloning tool does, so that a press which cancels a recording selects nothing.
    type.ExecuteAfter<RealPlayer>().ExecuteAfter<PlayerRig>().ExecuteBefore<CloningTool>();
}

Ref<Assistant> AssistantTool::GetClosestClone(std::span<const Ref<Assistant>> clones, const Vector3& position,
                                              float maxDistance) {
    Ref<Assistant> closest;
    for (const Ref<Assistant>& clone : clones) {
        // The limit shrinks with each find and the comparison is strict. Distances of 0.2, 0.1 and
        // 0.1 under a limit of 0.25 give the second clone, and one at exactly 0.25 is not found.
        if (const float distance = DistanceToHead(position, *clone); distance < maxDistance && MayBeDeleted(*clone)) {
            closest = clone;
            maxDistance = distance;
        }
    }
    return closest;
}

float AssistantTool::DistanceToHead(const Vector3& position, const Assistant& clone) {
    constexpr float BelowHead = 0.175f;  // m
    return Distance(position, clone.Rig().Head->GetTransform().Position() - Axis::Up * BelowHead);
}

void AssistantTool::Awake() {
    rig = GetComponent<PlayerRig>();
    if (!rig->Input)
        throw Error("The deletion tool woke before its rig had any input.");
    rig->Input->OnButton2Press.Subscribe(this, [this] { PressDeleteButton(); });
    rig->Input->OnButton2Release.Subscribe(this, [this] { ReleaseDeleteButton(); });
}

void AssistantTool::PressDeleteButton() {
    // A press during a recording leaves the flag down, so its release deletes nothing either.
    if (!GetComponent<CloningTool>()->IsRecording())
        isSelectingClone = true;
}

void AssistantTool::ReleaseDeleteButton() {
    // Lowering the flag here makes one press worth one deletion at most. A press that no fixed
    // step has seen finds nothing to delete.
    if (std::exchange(isSelectingClone, false))
        DeleteClone();
}

void AssistantTool::FixedUpdate() {
    selectedClone = isSelectingClone ? GetClosestClone(Assistant::AllAssistants(),
                                                       rig->OffHand()->GetTransform().Position(), SelectionDistance)
                                     : nullptr;
}

void AssistantTool::DeleteClone() {
    const Ref<Assistant> clone = selectedClone;
    // A clone stays in the list of live ones while it fades and can be picked again, so one
    // already on its way out is skipped.
    if (!clone || !MayBeDeleted(*clone) || clone->TransitionController->IsTransitioningOut)
        return;
    OnAssistantDeleted.Emit(clone);
    // The object goes only when the effect has ended; until then the clone is still there for
    // listeners and for the animation.
    clone->TransitionController->StartTransitionOutEffect([clone] { Destroy(clone->GetGameObject()); });
    FmodAudio::PlayOneShot(FmodEvents::Player_Cloning_DeleteExistingClone, rig->OffHand()->GetTransform().Position());
}

void AssistantTool::Highlight(Ref<Assistant> clone) {
    // The old highlight is taken off first, so no more than one clone is marked, and passing an
    // empty reference just clears it.
    if (highlighted)
        highlighted->SetHighlight({});
    highlighted = clone ? clone->GetComponent<AssistantVisuals>() : nullptr;
    if (highlighted)
        highlighted->SetHighlight(SelectionMaterial);
}

}
