/*
 * Carries settings between the widgets, the game and the profile. A click on a selector goes
 * straight to the rig or the subtitles and is then stored, while releasing the height slider just
 * sets heightOffset, and FixedUpdate moves the rig behind a fade once the two differ. UpdateUi
 * goes the other way with setters that raise no signal, so loading a profile writes nothing back
 * to it.
 */
#include "game/menus/GameSettingsPanel.h"

#include "core/coroutines/WaitUtils.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/SubtitleDisplay.h"
#include "game/menus/ProfileAccess.h"

namespace vessen::inline game {
namespace {

/// A float a hair short of a whole centimetre stands for that centimetre.
double Centimetres(float metres) {
    // Rounds to thousandths of a centimetre in double precision: 0.29f gives 28999.999, then
    // 29000, then 29, where plain truncation would end at 28.
    return std::round(metres * 1e5) / 1e3;
}

XRRigInputState* PlayerInput() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    return player ? player->Rig->XRInput() : nullptr;
}

void ApplyHandedness(bool left) {
    if (XRRigInputState* input = PlayerInput())
        input->SetHandedness(left);
}

// The button index is cast straight to the enum, so the buttons must keep the order of its values.
void ApplySubtitles(int choice) {
    if (const Ref<SubtitleDisplay> display = SubtitleDisplay::Instance())
        display->SetSubtitleStyle(static_cast<SubtitleChoice>(choice));
}

}

VESSEN_REGISTER(GameSettingsPanel);

void GameSettingsPanel::Describe(TypeInfo<GameSettingsPanel>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("Subtitles", &GameSettingsPanel::Subtitles)
        .Field("Handedness", &GameSettingsPanel::Handedness)
        .Field("HeightAdjustSlider", &GameSettingsPanel::HeightAdjustSlider)
        .Field("HeightAdjustLabel", &GameSettingsPanel::HeightAdjustLabel);
    type.ExecuteAfter<ButtonSelector>().ExecuteAfter<SubtitleDisplay>();
}

void GameSettingsPanel::Awake() {
    CoroutineBehaviour::Awake();
    Subtitles->OnSelectButton.Subscribe(this, [](int choice) {
        ApplySubtitles(choice);
        ProfileAccess::Store(SubtitlesKey, choice);
    });
    Handedness->OnSelectButton.Subscribe(this, [](int choice) {
        ApplyHandedness(choice == 0);
        ProfileAccess::Store(RealPlayer::LeftHandedKey, choice == 0);
    });
    HeightAdjustSlider->OnValueChanged.Subscribe(this, [this](float metres) { ShowHeight(metres); });
    // Dragging changes the label alone; storing waits for the release, so one drag causes one
    // write and one fade.
    HeightAdjustSlider->GetComponent<MenuSlider>()->OnReleased.Subscribe(this, [this] { StoreHeight(); });
    UpdateUi();
}

void GameSettingsPanel::UpdateUi() {
    const SaveState settings = ProfileAccess::ReadActive();
    heightOffset = settings.GetGlobal<float>(RealPlayer::HeightOffsetKey).value_or(0.0f);
    HeightAdjustSlider->SetValueWithoutNotify(heightOffset);
    ShowHeight(heightOffset);

    const std::optional<bool> leftHanded = settings.GetGlobal<bool>(RealPlayer::LeftHandedKey);
    // With nothing stored the rig keeps the hand it has, though the selector shows right.
    if (leftHanded)
        ApplyHandedness(*leftHanded);
    Handedness->SetSelected(leftHanded.value_or(false) ? 0 : 1);

    // Without sound the story is only read, so the subtitles are on until the player says otherwise.
    const int subtitles = settings.GetGlobal<int>(SubtitlesKey)
                              .value_or(static_cast<int>(Service<AudioSystem>().DeviceMissing() ? SubtitleChoice::Large
                                                                                                : SubtitleChoice::Off));
    Subtitles->SetSelected(subtitles);
    ApplySubtitles(subtitles);
}

void GameSettingsPanel::ShowHeight(float metres) const {
    HeightAdjustLabel->SetText(fmt::format("{}cm", TruncateToInt(Centimetres(metres))));
}

void GameSettingsPanel::StoreHeight() {
    // Rounds down to a whole centimetre: 0.128 m is 12.8 cm and is stored as 0.12. Below zero the
    // label truncates the other way, -1.5 cm showing as -1 but stored as -2, hence the label is
    // set again.
    heightOffset = static_cast<float>(std::floor(Centimetres(HeightAdjustSlider->GetValue())) / 100.0);
    ShowHeight(heightOffset);
    ProfileAccess::Store(RealPlayer::HeightOffsetKey, heightOffset);
}

void GameSettingsPanel::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    // A height stored during a running fade waits for its end; the next step then sees the
    // difference and starts another.
    if (const XRRigInputState* input = PlayerInput();
        input && input->HeightOffset != heightOffset && !heightChange.IsRunning())
        heightChange = RunCoroutine(ChangeHeight(heightOffset));
}

Routine GameSettingsPanel::ChangeHeight(float newHeight) {
    co_await fade.ToBlack(0.35f);
    // The rig is looked up after the fade, as the player may have gone meanwhile, and it moves
    // while the screen is black.
    if (XRRigInputState* input = PlayerInput())
        input->HeightOffset = newHeight;
    co_await WaitUtils::WaitForSecondsFixed(0.23f);
    co_await fade.ToClear(0.5f);
}

}
