/*
 * Makes one rig the player's own. Awake removes rival players, then gives the rig a desktop or
 * headset input and schedules a single recentering of the view. Handedness and height come from
 * the save in use, or straight from the profile when there is no save manager. Hand visibility,
 * gloves and the saved pose are handled apart from that, on the same rig.
 */
#include "core/player/RealPlayer.h"

#include "core/assistants/CloningTool.h"
#include "core/harness/GameHarness.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/harness/XRSystem.h"
#include "core/input/VessenInputSystem.h"
#include "core/player/XRRigInputState.h"
#include "core/player/desktop/DesktopRigInputState.h"
#include "core/serialization/SaveManager.h"
#include "engine/reflect/Guard.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/xr/XRLoader.h"

namespace vessen::inline core {
namespace {

std::unique_ptr<RigInputState> HeadsetInput(SaveState& settings) {
    // Both values start from a default, which the stored setting can replace.
    bool leftHanded = VessenInputSystem::Instance().Globals().UseLeftHandedControls;
    float heightOffset = 0.0f;
    settings.GetIntoGlobal(RealPlayer::LeftHandedKey, leftHanded);
    settings.GetIntoGlobal(RealPlayer::HeightOffsetKey, heightOffset);
    return std::make_unique<XRRigInputState>(leftHanded, heightOffset);
}

std::unique_ptr<RigInputState> LiveInput() {
    // Desktop mode is settled first, since that input needs none of the stored settings.
    if (GameHarness::Instance()->GlobalInputMode() == InputMode::Desktop)
        return std::make_unique<DesktopRigInputState>();
    if (const Ref<SaveManager> manager = SaveManager::Instance())
        return HeadsetInput(manager->CurrentSaveState);
    // In the main menu, a damaged profile must not leave the player without hands to clear it.
    SaveState stored;
    Guard(nullptr, "reading the player's settings", [&] { stored.ReadFromProfile(); });
    return HeadsetInput(stored);
}

}

VESSEN_REGISTER(RealPlayer);

void RealPlayer::Describe(TypeInfo<RealPlayer>& type) {
    type.Extends<SavableBehaviour>()
        .Field("HandRenderers", &RealPlayer::HandRenderers)
        .Field("HandMaterialNoGloves", &RealPlayer::HandMaterialNoGloves)
        .Field("HandMaterialGloves", &RealPlayer::HandMaterialGloves)
        .Field("SummonGestureObjects", &RealPlayer::SummonGestureObjects)
        .Field("ResetOrientationOnPlay", &RealPlayer::ResetOrientationOnPlay)
        .Field("LeaveOtherInactivePlayerRigs", &RealPlayer::LeaveOtherInactivePlayerRigs)
        .Method("SetHandsVisible", &RealPlayer::SetHandsVisible)
        .Method("SetCloningGlovesOn", &RealPlayer::SetCloningGlovesOn);
    // The rig's tools and hands bind to its input as they wake.
    type.ExecuteBefore<PlayerRig>();
}

Ref<RealPlayer> RealPlayer::Instance() {
    return FindCached<RealPlayer>();
}

void RealPlayer::OnAfterDeserialize() {
    SavableBehaviour::OnAfterDeserialize();
    // Taken here rather than in Awake, so that Rig is already set when Awake initializes it.
    Rig = GetComponent<PlayerRig>();
}

void RealPlayer::Awake() {
    // Rivals are destroyed at once, so none is left by the time this rig takes the live input.
    RemoveOtherPlayers();
    SavableBehaviour::Awake();
    Rig->Initialize(LiveInput());

    const auto recenter = [this] {
        // The input is fetched when the job runs, not when it is scheduled. It is null on a
        // desktop rig, which has nothing to recenter.
        const XRRigInputState* input = Rig->XRInput();
        // Recentering is limited to the device-relative tracking origin; with another origin the
        // view stays as it is.
        if (ResetOrientationOnPlay && input && input->TrackingOrigin() == TrackingOriginModeFlags::Device &&
            XRSystem::Loader())
            XRSystem::Loader()->TryRecenter();
    };
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::PreGameplayInput, recenter, {.RunOnce = true});
}

void RealPlayer::RemoveOtherPlayers() {
    // An active rival is removed in any case. An inactive one survives if either side sets
    // LeaveOtherInactivePlayerRigs: this player's flag keeps it out of the search, and its own
    // flag spares it in the test below.
    for (const Ref<RealPlayer>& other :
         FindObjectsOfType<RealPlayer>(LeaveOtherInactivePlayerRigs ? Inactive::Skip : Inactive::Include))
        if (other && other != this &&
            (other->GetGameObject().IsActiveInHierarchy() || !other->LeaveOtherInactivePlayerRigs))
            DestroyImmediate(other->GetGameObject());
}

void RealPlayer::SetHandsVisible(bool visible) {
    handsVisible = visible;
    ShowHands();
}

void RealPlayer::OnApplicationFocus(bool hasFocus) {
    // Focus has its own flag, so getting it back does not reveal hands that SetHandsVisible(false)
    // has hidden.
    appHasFocus = hasFocus;
    ShowHands();
}

void RealPlayer::ShowHands() {
    for (const Ref<Renderer>& hand : HandRenderers)
        hand->SetEnabled(handsVisible && appHasFocus);
}

// Switches the glove material, the cloning tool and the summoning objects together, so that what
// the hands look like agrees with what they can do.
void RealPlayer::SetCloningGlovesOn(bool on) {
    for (const Ref<Renderer>& hand : HandRenderers)
        hand->SetSharedMaterial(on ? HandMaterialGloves : HandMaterialNoGloves);
    GetComponent<CloningTool>()->EnableCloning = on;
    for (const Ref<GameObject>& object : SummonGestureObjects)
        object->SetActive(on);
}

void RealPlayer::Save(SaveState& state) {
    state.Put("position", GetTransform().Position());
    state.Put("rotation", GetTransform().Rotation());
}

void RealPlayer::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    // Position and rotation are read one by one; a value that the state lacks leaves that half of
    // the current pose alone.
    if (Vector3 position; state.GetInto("position", position))
        GetTransform().SetPosition(position);
    if (Quaternion rotation; state.GetInto("rotation", rotation))
        GetTransform().SetRotation(rotation);
}

}
