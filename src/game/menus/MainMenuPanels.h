#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "core/hud/OwnedFade.h"
#include "game/menus/MenuWidgets.h"

namespace vessen::inline game {

/// The main menu: opens its panels, and starts the active profile.
class MainMenuPanels final : public CoroutineBehaviour {
public:
    /// The preference that the finale sets to 1.
    static constexpr std::string_view PLAYER_PREFS_FINISHED_GAME = "SAVE_FINISHED_GAME";
    /// The frame of the main scene's clock, which a profile has once it has been played.
    static constexpr std::string_view ClockFrameKey =
        "GlobalObjectId_V1-2-6ef6a0d51024d3b4283484239830277c-5563348125524112536-0/CurrentFrame";

    Ref<MenuPanel> MainPanel, SettingsPanel, VolumePanel, SaveSlotPanel, ExtraPanel;
    Ref<UiButton> SettingsButton, NewContinueButton;
    Ref<TextBlock> ErrorMessage;

    MainMenuPanels() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<MainMenuPanels>& type);

    /// For when another profile became the active one, or this one was cleared.
    void UpdateSettingsUi();

private:
    void Awake() override;
    /// Shows what is wrong with a profile that cannot be started.
    bool ValidateSaveData() const;
    Routine LoadSaveSlotInternal();

    Subscription startAction;
    OwnedFade fade;
};

}
