/*
 * Opens and closes the menu inside the game and handles leaving for the main menu. Menu buttons,
 * the face button, the resume button and a loss of focus all end in SetPaused, which ignores a
 * repeated state and otherwise moves the panels and the control displays; FixedUpdate then lets
 * the backdrop follow through a spring. PauseSettingsPanel adds resuming and a save before leaving
 * to the ordinary settings, and stays in the game when that save fails.
 */
#include "game/menus/PauseMenu.h"

#include "core/assistants/CloneLengthControl.h"
#include "core/hud/PlayerNotice.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "core/serialization/SaveManager.h"
#include "engine/render/Environment.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueScroller.h"

namespace vessen::inline game {
namespace {

// Needs a player to exist, as the instance is dereferenced directly.
PlayerRig& Rig() {
    return *RealPlayer::Instance()->Rig;
}

}

VESSEN_REGISTER(PauseSettingsPanel);
VESSEN_REGISTER(PauseMenu);

void PauseSettingsPanel::Describe(TypeInfo<PauseSettingsPanel>& type) {
    type.Extends<GameSettingsPanel>()
        .Field("ReturnToMenu", &PauseSettingsPanel::ReturnToMenu)
        .Field("Resume", &PauseSettingsPanel::Resume);
}

void PauseSettingsPanel::Awake() {
    GameSettingsPanel::Awake();
    Resume->OnClick.Subscribe(this, [this] { GetComponentInParent<PauseMenu>()->SetPaused(false); });
    OfferReturn();
}

void PauseSettingsPanel::OfferReturn() {
    returnAction = ReturnToMenu->OnClick.Subscribe(this, [this] {
        // One click uses up the offer, so impatient clicking cannot start several saves or scene
        // loads. SaveAndLeave renews it if the player has to stay.
        returnAction.Dispose();
        RunCoroutine(SaveAndLeave());
    });
}

void PauseSettingsPanel::OnEnable() {
    GameSettingsPanel::OnEnable();
    SayWhetherLeavingSaves();
}

void PauseSettingsPanel::FixedUpdate() {
    GameSettingsPanel::FixedUpdate();
    // Whether saving is allowed can change while the menu is open, so the label is checked at
    // every step.
    SayWhetherLeavingSaves();
}

void PauseSettingsPanel::SayWhetherLeavingSaves() const {
    const std::string_view wording = SaveManager::Instance()->NoSavingAllowed() ? LeavesUnsaved : SavesAndLeaves;
    // Compares first, so the text is set just when the wording changes rather than at each step.
    if (TextBlock& label = *ReturnToMenu->Label; label.Text() != wording)
        label.SetText(std::string(wording));
}

Routine PauseSettingsPanel::SaveAndLeave() {
    // Asked again at the moment of leaving, so the decision does not depend on what the label last
    // said.
    if (SaveManager::Instance()->NoSavingAllowed()) {
        Log::Info("(PauseMenu) Returning to the menu without saving: this part of the game saves nothing.");
    } else {
        co_await SaveManager::Instance()->RequestAndWaitForWrittenSave();
        // Leaving would lose what this run alone holds, such as the clones recorded since the last save written.
        if (const std::optional<std::string> failure = SaveManager::Instance()->LastSaveFailure()) {
            Log::Info("(PauseMenu) Staying in the game: it could not be saved.");
            PlayerNotice::Show(fmt::format("You stay in the game, as it could not be saved: {}. Once it can be, the "
                                           "way back to the menu saves it.",
                                           *failure));
            OfferReturn();
            co_return;
        }
    }
    // Close moves the panels but leaves isGamePaused as it is, so the backdrop does not fade out
    // while the screen goes black.
    GetComponentInParent<PauseMenu>()->Close();
    co_await leaving.ToBlack(2.0f);
    co_await leaving.LoadScene(std::string(SceneLoadingManager::MainMenuScenePath), 2.0f);
}

void PauseMenu::Describe(TypeInfo<PauseMenu>& type) {
    type.Field("Panels", &PauseMenu::Panels)
        .Field("ControlDisplays", &PauseMenu::ControlDisplays)
        .Field("SettingsPanel", &PauseMenu::SettingsPanel)
        .Field("Volume", &PauseMenu::Volume)
        .Field("Loc_Notices", &PauseMenu::Loc_Notices);
    // So that it hears of a change of hands after the rig has been told.
    type.ExecuteAfter<PauseSettingsPanel>();
}

Ref<PauseMenu> PauseMenu::Instance() {
    return FindCached<PauseMenu>();
}

void PauseMenu::OnEnable() {
    EnableFaceButtonActivation(true);
    handednessListener = SettingsPanel->Handedness->OnSelectButton.Subscribe(this, [this] { OnHandednessChosen(); });
}

void PauseMenu::OnDisable() {
    buttonListener = {};
    handednessListener = {};
    PlayerNotice::SetPlace(nullptr);
}

void PauseMenu::EnableFaceButtonActivation(bool enable) {
    // Ends the earlier subscription first: enabling twice must not leave two listeners, whose
    // toggles would cancel each other out.
    buttonListener = {};
    if (enable && Rig().XRInput())
        buttonListener = Rig().Input->OnButton3Press.Subscribe(this, [this] {
            // The same button turns a dialogue's pages.
            const Ref<DialogueScroller> scroller = DialogueScroller::Instance();
            // When the menu is open the button closes it, even if a dialogue is waiting. When it
            // is closed, a waiting dialogue gets the press and the menu stays shut.
            if (isGamePaused || !scroller || !scroller->IsWaitingForButton())
                SetPaused(!isGamePaused);
        });
}

void PauseMenu::FixedUpdate() {
    if (const XRRigInputState* input = Rig().XRInput()) {
        leftMenuButtonWatcher.Step(input->LeftHandInputs.MenuPressed.Get());
        rightMenuButtonWatcher.Step(input->RightHandInputs.MenuPressed.Get());
        // The watchers turn a held button into a single press, and joining them with "or" makes
        // both hands pressing in one step count as one toggle, not two.
        if (leftMenuButtonWatcher.WasPressedThisFrame() || rightMenuButtonWatcher.WasPressedThisFrame())
            SetPaused(!isGamePaused);
    }
    // Runs without rig input too, so the backdrop still settles at full weight when paused and at
    // none when not.
    fadeSpring.TargetValue = isGamePaused ? 1.0f : 0.0f;
    fadeSpring.Step(Time::FixedDeltaTime());
    Volume->Weight = fadeSpring.CurrentValue;
}

void PauseMenu::OnApplicationFocus(bool hasFocus) {
    // Getting the focus back does not resume; the player does that.
    if (!hasFocus && IsEnabled())
        SetPaused(true);
}

void PauseMenu::SetPaused(bool paused) {
    // The exchange stores the new state and yields the old one. Pausing while already paused stops
    // here, so the menu neither jumps to the head's new place nor sounds again.
    if (std::exchange(isGamePaused, paused) == paused)
        return;
    paused ? Open() : Close();
    for (const Ref<EnableControlsInfo>& display : ControlDisplays)
        display->SetControlDisplay(paused);
}

void PauseMenu::Open() {
    const Transform& head = Rig().Head->GetTransform();
    // Takes the head's position but its turn about the vertical alone: a player looking 30 degrees
    // down and 90 to the side gets an upright menu turned by 90. It is placed once, at opening,
    // and does not follow the head.
    GetTransform().SetPose(head.Position(), AngleAxis(head.EulerAngles().y, Axis::Up));
    for (const Ref<MenuPanel>& panel : Panels)
        panel->Open();
    PlayerNotice::SetPlace(Loc_Notices);
}

void PauseMenu::Close() {
    for (const Ref<MenuPanel>& panel : Panels)
        panel->Close();
    PlayerNotice::SetPlace(nullptr);
}

void PauseMenu::OnHandednessChosen() {
    for (const Ref<EnableControlsInfo>& display : ControlDisplays)
        display->SetControlDisplay(true);
    // The indicator belongs on the off hand, which has just changed sides. Keeping its local pose
    // makes it sit on the new anchor as it sat on the old one.
    if (const auto control = Rig().GetComponentInChildren<CloneLengthControl>();
        control && control->IndicatorInstance())
        control->IndicatorInstance()->GetTransform().SetParent(Rig().OffHand()->AccessoryAnchor, Keep::LocalPose);
}

}
