#pragma once

#include "core/player/EnableControlsInfo.h"
#include "game/menus/GameSettingsPanel.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class PostProcessVolume;
}

namespace vessen::inline game {

/// The settings, with a way back into the game and one out of it.
class PauseSettingsPanel final : public GameSettingsPanel {
public:
    static constexpr std::string_view SavesAndLeaves = "Save and return to menu",
                                      LeavesUnsaved = "Return to menu, no save";

    /// Its label says whether leaving saves: nothing can be saved in some parts of the story.
    Ref<UiButton> ReturnToMenu;
    Ref<UiButton> Resume;

    static void Describe(TypeInfo<PauseSettingsPanel>& type);

private:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void SayWhetherLeavingSaves() const;
    void OfferReturn();
    Routine SaveAndLeave();

    Subscription returnAction;
    OwnedFade leaving;
};

/// The menu inside the game. Time runs on while it is open.
class PauseMenu final : public Component {
public:
    std::vector<Ref<MenuPanel>> Panels;
    std::vector<Ref<EnableControlsInfo>> ControlDisplays;
    Ref<PauseSettingsPanel> SettingsPanel;
    /// The backdrop.
    Ref<PostProcessVolume> Volume;
    /// Where notices to the player stand while it is open, clear of its boards.
    Ref<Transform> Loc_Notices;

    static void Describe(TypeInfo<PauseMenu>& type);
    static Ref<PauseMenu> Instance();

    bool IsGamePaused() const { return isGamePaused; }
    void SetPaused(bool paused);
    /// Whether the main hand's primary button toggles it, as the menu buttons always do.
    void EnableFaceButtonActivation(bool enable);
    /// These two move only the panels.
    void Open();
    void Close();

private:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnHandednessChosen();

    ScopedSubscription buttonListener, handednessListener;
    ButtonWatcher leftMenuButtonWatcher, rightMenuButtonWatcher;
    SpringFloat fadeSpring{30.0f, 10.0f};
    bool isGamePaused = false;
};

}
