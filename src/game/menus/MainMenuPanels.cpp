/*
 * Runs the main menu around whichever profile folder is active. Awake opens the main panel and
 * wires the buttons; the start button checks the profile, then fades and loads the main scene.
 * UpdateSettingsUi brings the settings, the volume, the button's wording and the error line into
 * step with the active profile, and has to be called again whenever that profile changes.
 */
#include "game/menus/MainMenuPanels.h"

#include "core/harness/GameHarness.h"
#include "core/loading/SceneLoadingManager.h"
#include "engine/system/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextBlock.h"
#include "game/achievements/AchievementManager.h"
#include "game/menus/GameSettingsPanel.h"
#include "game/menus/ProfileAccess.h"
#include "game/menus/VolumePanel.h"

namespace vessen::inline game {

VESSEN_REGISTER(MainMenuPanels);

// Awake here calls UpdateUi on the settings panel, so that panel's own Awake should have run by
// then.
void MainMenuPanels::Describe(TypeInfo<MainMenuPanels>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("MainPanel", &MainMenuPanels::MainPanel)
        .Field("SettingsPanel", &MainMenuPanels::SettingsPanel)
        .Field("VolumePanel", &MainMenuPanels::VolumePanel)
        .Field("SaveSlotPanel", &MainMenuPanels::SaveSlotPanel)
        .Field("ExtraPanel", &MainMenuPanels::ExtraPanel)
        .Field("SettingsButton", &MainMenuPanels::SettingsButton)
        .Field("NewContinueButton", &MainMenuPanels::NewContinueButton)
        .Field("ErrorMessage", &MainMenuPanels::ErrorMessage)
        .ExecuteAfter<GameSettingsPanel>();
}

void MainMenuPanels::Awake() {
    CoroutineBehaviour::Awake();
    MainPanel->Open(true);
    SettingsButton->OnClick.Subscribe(this, [this] {
        for (const Ref<MenuPanel>& panel : {SettingsPanel, VolumePanel, SaveSlotPanel, ExtraPanel})
            panel->Open();
    });
    startAction = NewContinueButton->OnClick.Subscribe(this, [this] {
        if (!ValidateSaveData())
            return;
        // Dropped after the check has passed: a refused profile leaves the button working for
        // another try, while a second click during the fade cannot start a second load.
        startAction.Dispose();
        // The profile that was checked is the one that loads: no slot is chosen or cleared during the fade.
        SaveSlotPanel->GetComponent<CanvasGroup>()->Interactable = false;
        RunCoroutine(LoadSaveSlotInternal());
    });
    UpdateSettingsUi();
    if (Preferences::GetInt(PLAYER_PREFS_FINISHED_GAME) == 1)
        AchievementManager::Unlock(AchievementID::StoryComplete);
}

void MainMenuPanels::UpdateSettingsUi() {
    SettingsPanel->GetComponentInChildren<GameSettingsPanel>()->UpdateUi();
    // The namespace is needed because the member VolumePanel hides the class of the same name.
    VolumePanel->GetComponentInChildren<game::VolumePanel>()->UpdateUi();
    // Whatever its clock says, a profile that has one continues when started.
    const bool played = ProfileAccess::ReadActive().HasGlobal(ClockFrameKey);
    NewContinueButton->Label->SetText(played ? "Continue" : "New Game");
    // The message was about the profile as it stood before, so it goes until the next attempt to
    // start.
    ErrorMessage->GetGameObject().SetActive(false);
}

bool MainMenuPanels::ValidateSaveData() const {
    // Reads the folder directly, because ReadActive turns a damaged profile into an empty one and
    // the two messages below could not be told apart. A profile without a version compares as an
    // empty text.
    const std::optional<SaveState> profile = ProfileAccess::Read(GameHarness::Instance()->SaveProfileFolder);
    const std::string version = profile ? profile->GetGlobal<std::string>("Version").value_or("") : "";
    if (version == SaveState::Version)
        return true;
    ErrorMessage->SetText(
        profile ? fmt::format("Saved data has incompatible version. Expected version: {} Actual version: {}",
                              SaveState::Version, version)
                : "This save is damaged. Choose another slot in Settings, or clear this one.");
    ErrorMessage->GetGameObject().SetActive(true);
    return false;
}

Routine MainMenuPanels::LoadSaveSlotInternal() {
    // The scene load begins after the screen has gone black, so the change of scene is not seen.
    co_await fade.ToBlack(2.0f);
    co_await fade.LoadScene(std::string(SceneLoadingManager::MainScenePath), 2.0f);
}

}
