/*
 * Drives the main menu, the pause menu and the save slots by pointing and clicking as a player
 * would, and compares what the boards say with the profile files on disk. One scenario goes into
 * the game and back, then tries a save of another version, a damaged one and the clearing of a
 * slot. The other changes settings, restarts the program and expects them to hold in the game.
 * Both write a settings file before they begin.
 */
#include "scenarios/Menus.h"
#include "core/harness/GameHarness.h"
#include "core/hud/GlobalFade.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/SubtitleDisplay.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/ProfileAccess.h"
#include "game/menus/SaveSlotPanel.h"
#include "game/menus/VolumePanel.h"
#include "game/platforms/PlatformManager.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

// The fade's value is 1 for a clear picture and 0 for black, so a scene that is loaded but still
// dark does not count yet.
Routine Arrive(std::string_view scene) {
    co_await WaitUntil([scene] { return Scenes::Find(scene) && GlobalFade::FadeToBlack().Get() == 1.0f; },
                       "the next scene to fade in", 20.0f);
}

Routine Click(Player& player, std::string path) {
    co_await player.LookAt(Find(path));
    co_await player.Right.Click(Find(path));
}

// Fails on a profile without a save, whose button reads "New Game" instead.
Routine Continue(Player& player) {
    co_await Arrive("MainMenu");
    ExpectText(Start, "Continue");
    co_await Click(player, Start);
    co_await Arrive("Main");
    co_await WaitForRoom();
}

Routine OpenSettings(Player& player) {
    co_await Click(player, "Panels/Main/Settings");
    co_await Wait(0.5f);
}

// Part of the text is enough, so callers give only the words that matter; a failure is reported at
// the caller's line.
void ExpectText(std::string_view path, std::string_view wanted, std::source_location caller) {
    const std::string& shown = Find(path)->GetComponentInChildren<TextBlock>()->Text();
    Expect(shown.find(wanted) != shown.npos, fmt::format("[{}] in [{}]", wanted, shown), caller);
}

namespace {

const std::string Slots = "Panels/Left/Slots/", Clear = Slots + "Clear", Pause = "PauseMenu/Settings/";

/// The whole board, in a window's picture of 16 by 9.
bool WhollyInView(std::string_view board) {
    const Transform& panel = Find(board)->GetTransform();
    const Rect rect = panel.GetGameObject().GetComponent<LayoutRect>()->LocalRect();
    const View view = Camera::Main()->GetView(16.0f / 9.0f);
    for (const Vector2& corner :
         {rect.Min(), rect.Max(), Vector2(rect.x, rect.Max().y), Vector2(rect.Max().x, rect.y)}) {
        const Vector3 seen = Inverse(view.Rotation) * (panel.TransformPoint(Vector3(corner, 0.0f)) - view.Position);
        // The view's edges are slopes: with a Right of 0.9, a corner 2 m ahead may be up to 1.8 m
        // to the right. Corners level with the eye or behind it are turned away first, since a
        // negative depth would reverse the comparisons. Four corners are enough, because the board
        // is flat and the view has straight sides.
        if (seen.z <= 0.0f || seen.x < view.Left * seen.z || seen.x > view.Right * seen.z ||
            seen.y < view.Bottom * seen.z || seen.y > view.Top * seen.z)
            return false;
    }
    return true;
}

/// The same way as now, so many degrees below the horizon.
Routine LookAhead(Player& player, float pitch) {
    // Only the heading is kept: atan2 gives 0 degrees for a head facing +z and 90 for +x, whatever
    // its tilt. The pitch is then set anew, positive being down.
    const Vector3 ahead = player.HeadRotation() * Axis::Forward;
    co_await player.LookAt(player.HeadPosition() +
                           Euler(pitch, std::atan2(ahead.x, ahead.z) * RadToDeg, 0.0f) * Axis::Forward);
}

/// Opened by a head that looks down at the floor, or up, the menu's boards are still whole in sight.
Routine TheMenuFitsTheView(Player& player) {
    for (const float pitch : {22.0f, -14.0f}) {
        co_await LookAhead(player, pitch);
        co_await player.Right.Press(Button::Primary);
        co_await Wait(1.0f);
        player.Shot(pitch > 0 ? "pause-looking-down" : "pause-looking-up");
        Expect(WhollyInView("PauseMenu/Settings") && WhollyInView("PauseMenu/Right/Volume"),
               fmt::format("the pause menu whole in sight, opened {} degrees down", pitch));
        co_await player.Right.Press(Button::Primary);
        co_await Wait(0.5f);
    }
}

void SkipTheOpening(const std::filesystem::path& dataFolder) {
    Files::Write(dataFolder / "Settings/VessenCoreSettings.json", R"({"PlayFromBeginningOfGame": false})");
}

/// Clicks so far along its track, 0 to 1.
Routine Slide(Player& player, std::string path, float share) {
    // On a track from -100 to 100, a share of 0.25 gives a click at x = -50.
    const Ref<LayoutRect> track = Find<UiSlider>(path)->Track;
    const Vector3 point = track->GetTransform().TransformPoint(
        {Lerp(track->LocalRect().Min().x, track->LocalRect().Max().x, share), 0.0f, 0.0f});
    co_await player.LookAt(point);
    co_await player.Right.Click(point);
}

// Folders count from 0 and the menu's buttons from 1: slot 2 is kept in SaveProfile_2 and chosen
// with Slot3. The first button is plain "Slot", so a path built from slot + 1 serves slots from 1
// up.
Path SaveFile(int slot) {
    return SaveState::GetSaveFilePath(GameHarness::Instance()->SaveProfileParent() /
                                      fmt::format("SaveProfile_{}", slot));
}

/// Into the game and back to the menu, counting the rooms that the game has on the way.
Routine StartAndComeBack(Player& player, size_t& rooms) {
    co_await player.LookAt(Find(Start));
    // The click is not awaited but advanced by hand, one step at a time, so that the fade can be
    // watched while it runs. Steps count from the first with the picture below 1 up to and
    // including the one that reaches 0; a fade that is too slow stops the loop at 200 and fails
    // the check.
    const Routine click = player.Right.Click(Find(Start));
    int fadeSteps = 0;
    for (; GlobalFade::FadeToBlack().Get() > 0.0f && fadeSteps < 200;
         fadeSteps += GlobalFade::FadeToBlack().Get() < 1.0f) {
        Advance(click);
        co_await WaitSteps(1);
    }
    ExpectEqual(fadeSteps, 144, "the steps of the fade to black");
    co_await Arrive("Main");
    // Read while the game is loaded; the main menu's summary is compared with it later.
    rooms = PlatformManager::Instance()->PlatformList().size();

    co_await TheMenuFitsTheView(player);
    co_await LookAhead(player, 0.0f);
    co_await player.Right.Press(Button::Primary);
    co_await Wait(1.0f);
    player.Shot("pause");
    co_await player.Left.Reach(player.HeadPosition() + player.HeadRotation() * Vector3(-0.13f, -0.2f, 0.32f));
    co_await player.Right.Reach(player.HeadPosition() + player.HeadRotation() * Vector3(0.13f, -0.2f, 0.32f));
    player.Shot("controllers");
    co_await player.Right.Rest();
    co_await Click(player, Pause + "Resume");
    Expect(!PauseMenu::Instance()->IsGamePaused(), "Resume to close the menu");
    co_await player.Left.Press(Button::Menu);
    co_await Wait(0.5f);
    co_await Click(player, Pause + "ReturnToMenu");
    co_await Arrive("MainMenu");
}

Routine UnusableSlotLoadsNothing(Player& player, int slot, std::string contents, std::string message) {
    Files::Write(SaveFile(slot), contents);
    co_await Click(player, fmt::format("{}List/Slot{}", Slots, slot + 1));
    const std::string before = Files::Read(SaveFile(slot));
    co_await Click(player, Start);
    co_await Wait(3.0f);
    player.Shot("refused");
    Expect(static_cast<bool>(Scenes::Find("MainMenu")), "the menu to stay");
    ExpectText("Panels/Main/Error", message);
    ExpectEqual(Files::Read(SaveFile(slot)), before, "the refused save");
}

// Needs a played slot 0 and a damaged slot 2. Choosing another slot takes back the first click, so
// the deletion afterwards needs two new clicks on Clear.
Routine ClearingTakesTwoClicks(Player& player) {
    const std::string played = Files::Read(SaveFile(0)), damaged = Files::Read(SaveFile(2));
    co_await Click(player, Clear);
    ExpectText(Clear, "Confirm Delete?");
    co_await Click(player, Slots + "List/Slot");
    ExpectText(Clear, "Clear Save Slot");

    co_await Click(player, Slots + "List/Slot3");
    co_await Click(player, Clear);
    ExpectEqual(Files::Read(SaveFile(2)), damaged, "the slot after one click");
    co_await Click(player, Clear);
    Expect(ProfileAccess::Read(SaveFile(2).parent_path()).has_value(), "the cleared slot to be sound");
    ExpectText(Start, "New Game");
    ExpectEqual(Files::Read(SaveFile(0)), played, "another slot");
}

void ExpectSettingsInEffect() {
    const XRRigInputState& input = *RealPlayer::Instance()->Rig->XRInput();
    Expect(input.IsLeftHanded(), "the left hand to be the main one");
    ExpectEqual(input.HeightOffset, 0.12f, "the rig's height offset");
    ExpectNear(AudioBus("bus:/Music").Volume(), 0.25f, 0.01f, "the music's volume");
}

}

VESSEN_SCENARIO(Menu, .Name = "menu", .StartScene = FirstScene, .Prepare = SkipTheOpening) {
    co_await Wait(2.5f);
    player.Shot("logo");
    co_await Arrive("MainMenu");
    player.Shot("title");
    ExpectText(Start, "New Game");
    co_await OpenSettings(player);
    ExpectText(Slots + "List/Slot", "Save 1");
    ExpectText(Slots + "Summary", "0/");

    size_t rooms = 0;
    co_await StartAndComeBack(player, rooms);
    ExpectText(Start, "Continue");
    co_await OpenSettings(player);
    ExpectText(Slots + "Summary", "Garden");
    ExpectText(Slots + "Summary", fmt::format("/{} rooms unlocked", rooms));
    co_await player.LookAt(Find(Slots + "Summary"));
    player.Shot("slots");

    co_await UnusableSlotLoadsNothing(player, 1, R"({"Version": "1"})", "Actual version: 1");
    // Announced ahead for the damaged slot alone: the save of version 1 is expected to be refused
    // without an error.
    player.ExpectError("SaveProfile_2] is damaged");
    co_await UnusableSlotLoadsNothing(player, 2, R"({"Version": "2", "Cut)", "damaged");
    co_await ClearingTakesTwoClicks(player);
}

VESSEN_SCENARIO(Settings, .Name = "settings", .StartScene = FirstScene, .Prepare = SkipTheOpening) {
    co_await Wait(0.5f);
    co_await player.Right.Press(Button::Primary);
    Expect(static_cast<bool>(Scenes::Find("MainMenu")), "a button to skip the logo");
    co_await Arrive("MainMenu");
    co_await OpenSettings(player);
    co_await Click(player, "Panels/Right/Settings/Subtitles/Large");
    co_await Slide(player, "Panels/FarRight/Volume/Music", 0.25f);
    co_await Click(player, "Panels/Right/Settings/Handedness/Left");
    // The height runs from -0.3 to 0.6 m, so 0.125 lies at 0.425 / 0.9, about 0.47 of the track.
    // It falls between two whole centimetres, and the checks below expect 12.
    co_await Slide(player, "Panels/Right/Settings/Height/Slider", InverseLerp(-0.3f, 0.6f, 0.125f));
    co_await Wait(1.5f);
    player.Shot("settings");
    ExpectText("Panels/Right/Settings/Height/Value", "12cm");
    ExpectSettingsInEffect();

    // Nothing here has asked for a save: the settings must have reached the file on their own.
    const SaveState file = ProfileAccess::Read(SaveFile(0).parent_path()).value();
    ExpectEqual(file.GetGlobal<int>("Subtitles").value(), 2, "the stored subtitles");
    ExpectEqual(file.GetGlobal<bool>("PlayerLeftHanded").value(), true, "the stored handedness");
    ExpectEqual(file.GetGlobal<float>("PlayerHeightOffset").value(), 0.12f, "the stored height");
    ExpectNear(file.GetGlobal<VolumePanel::VolumeSettings>("VolumeSettings").value().MusicVolume, 0.25f, 0.01f,
               "the stored music volume");

    co_await player.QuitAndStart();
    co_await Arrive("MainMenu");
    co_await Click(player, Start);
    co_await Arrive("Main");
    ExpectSettingsInEffect();
    Expect(SubtitleDisplay::Instance()->SubtitlesEnabled(), "subtitles to be on");

    // The left hand is now the main one, so its Primary opens the menu, as the right hand's did
    // before. Click still points with the right hand.
    co_await player.Left.Press(Button::Primary);
    co_await Wait(0.5f);
    co_await Click(player, Pause + "Handedness/Right");
    Expect(!RealPlayer::Instance()->Rig->Input->IsLeftHanded(), "the pause menu to change hands");
}

}
