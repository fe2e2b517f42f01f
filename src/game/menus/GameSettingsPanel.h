#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "core/hud/OwnedFade.h"
#include "engine/ui/UiSlider.h"
#include "game/menus/MenuWidgets.h"

namespace vessen::inline game {

/// Subtitles, handedness and floor height. Every change takes effect, and is written to the profile, at once.
class GameSettingsPanel : public CoroutineBehaviour {
public:
    static constexpr std::string_view SubtitlesKey = "Subtitles";

    /// Off, Small, Large.
    Ref<ButtonSelector> Subtitles;
    /// Left, right.
    Ref<ButtonSelector> Handedness;
    /// Metres.
    Ref<UiSlider> HeightAdjustSlider;
    Ref<TextBlock> HeightAdjustLabel;

    GameSettingsPanel() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<GameSettingsPanel>& type);

    /// Shows and applies the active profile's settings.
    void UpdateUi();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ShowHeight(float metres) const;
    void StoreHeight();
    Routine ChangeHeight(float newHeight);

    float heightOffset = 0.0f;  ///< m: what the rig should have
    StoppableCoroutine heightChange;
    OwnedFade fade;
};

}
