/*
 * Checks the screens around play: the first scene finding, losing and regaining a headset, and the
 * main menu's save slots, sound, settings and controller hints. Each fixture fixes the display and
 * sound mode in its constructor, and tests then load scenes and advance them by counted steps, 72
 * to the second. Settings and save files that a start is to read are written before Restart() or
 * StartHarness(), and expected log entries are taken out of the log as they are checked.
 */
#include "core/harness/GameHarness.h"
#include "core/harness/XRSystem.h"
#include "core/hud/GlobalFade.h"
#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Graphics.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"
#include "game/dialogue/SubtitleDisplay.h"
#include "game/menus/GameSettingsPanel.h"
#include "game/menus/MainMenuPanels.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PauseMenu.h"
#include "openxr_runtime/TestRuntime.h"
#include "support/HarnessTest.h"

namespace vessen::inline tests {
namespace {

class FirstScene : public HarnessTest {
protected:
    FirstScene() : HarnessTest(DisplayMode::Offscreen) {}
};

TEST_F(FirstScene, WithoutARuntimeItSaysSoOnScreenAndStays) {
    // An empty list leaves no loader to fall back on, not even the simulated headset. The file is
    // written before Restart() so that the new start reads it.
    WriteAsset("Assets/Settings/XR.json", R"({"Loaders": []})");
    Restart();
    Scenes::LoadNow("Assets/Core/Bootstrap/Bootstrap");
    // Over eight seconds pass, ample time for the scene to move on if it were going to.
    Step(600);
    log.TakeErrors();
    EXPECT_THAT(Find<TextBlock>("Camera/InfoBox")->Text(), HasSubstr("A VR runtime was not found"));
    EXPECT_EQ(Find<TextBlock>("Logos/SoundNotice")->Text(), "") << "with no sound asked for, nothing is missing";

    const View view = Camera::Main()->GetView(16.0f / 9.0f);
    // The same view is captured with and without the box. Were the text set but not drawn, or
    // drawn outside the view, both images would be equal.
    const Image shown = Graphics::Capture(view, 640, 360);
    Find("Camera/InfoBox")->SetActive(false);
    EXPECT_NE(shown.ToPng(), Graphics::Capture(view, 640, 360).ToPng());
}

TEST_F(FirstScene, OpensTheHeadsetOnce) {
    const TestRuntime& runtime = TestRuntime::Install(folder / "validation.txt", false);
    Scenes::LoadNow("Assets/Core/Bootstrap/Bootstrap");
    Step(3);
    EXPECT_EQ(XRSystem::RequireLoader().Kind(), XRLoaderKind::OpenXR);
    EXPECT_EQ(runtime.InstancesMade, 1);
    EXPECT_EQ(runtime.SessionsMade, 1);
    // The engine goes first, because it still has an instance and a session open in the test
    // runtime that is uninstalled next.
    engine.reset();
    TestRuntime::Uninstall();
}

TEST_F(FirstScene, ALostHeadsetPausesTheGameInTheWindowAndTakesOverWhereItWasWhenItIsBack) {
    TestRuntime& runtime = TestRuntime::Install(folder / "validation.txt", false);
    runtime.EyeWidth = runtime.EyeHeight = 32;
    // The loaders are listed in order of preference: the real runtime first, the simulated headset
    // as the one to fall back on. A retry time of 0 lets the return be noticed within the five
    // steps that the test allows.
    WriteAsset("Assets/Settings/XR.json", R"({"RetrySeconds": 0, "Loaders": [
        {"$type": "OpenXRLoader"}, {"$type": "SimulatedHeadset", "Rate": 90}]})");
    Restart();
    Scenes::LoadNow("Assets/Game/Main");
    Step(10);
    const Vector3 where = RealPlayer::Instance()->GetTransform().Position();
    // Empties the log of earlier messages, so that the save request found below can only have come
    // after the headset was lost.
    log.Take(LogLevel::Info);

    runtime.Dead = true;
    Step(5);
    log.TakeErrors();
    EXPECT_EQ(XRSystem::RequireLoader().Kind(), XRLoaderKind::Simulated);
    EXPECT_TRUE(PauseMenu::Instance()->IsGamePaused());
    // The tutorial of a new game holds saves back until it ends.
    EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("(SaveManager) Application Paused. Requesting Save.")));

    runtime.Dead = false;
    Step(5);
    EXPECT_EQ(XRSystem::RequireLoader().Kind(), XRLoaderKind::OpenXR);
    EXPECT_TRUE(Scenes::Find("Main"));
    // The position is compared exactly: neither the switch to the simulated headset nor the one
    // back may move the player.
    EXPECT_EQ(RealPlayer::Instance()->GetTransform().Position(), where);
    engine.reset();
    TestRuntime::Uninstall();
}

TEST_F(FirstScene, TheLogoWaitsWhileTheHeadsetIsOff) {
    SimulatedBody& body = SimulatedHeadset::UseScripted().Body;
    Scenes::LoadNow("Assets/Core/Bootstrap/Bootstrap");
    Step(72);
    body.Worn = false;
    Step(600);
    body.Worn = true;
    // One second was watched before the headset came off, and about three more are needed after it
    // is put on again. Had the 600 steps in between counted, the menu would have come up at once.
    // Four steps of leeway cover the change of scene.
    EXPECT_NEAR(StepUntil([] { return static_cast<bool>(Scenes::Find("MainMenu")); }), 3 * 72, 4);
}

class MainMenu : public HarnessTest {
protected:
    MainMenu() : HarnessTest(DisplayMode::None, SoundMode::Loopback) {}

    void Open() {
        SimulatedHeadset::UseScripted();
        Scenes::LoadNow("Assets/Game/MainMenu/MainMenu");
    }

    /// Of the mix's third second.
    double LoudnessWithMusicAt(float volume) {
        // Each measurement starts from a fresh engine, so the music is at the same place in both
        // and the two results can be divided by each other.
        Restart();
        Open();
        Find<UiSlider>("Panels/FarRight/Volume/Music")->SetValue(volume);
        std::vector<float> samples(2 * 612);
        double energy = 0.0;
        for (int step = 0; step < 3 * 72; ++step) {
            Step();
            // Rendered on every step, including the two seconds that are thrown away, so that the
            // mix advances along with the game. Only steps 144 to 215 add to the energy.
            Service<AudioSystem>().Render(samples);
            for (const float sample : samples)
                energy += step >= 2 * 72 ? sample * sample : 0.0f;
        }
        // The root makes the result proportional to amplitude. A volume of 0.25 gives about 0.25
        // of the full loudness, where the bare energy would give 0.0625.
        return std::sqrt(energy);
    }
};

TEST_F(MainMenu, TheSlotsSayWhatStartingWillDoAndWhatTheSaveWasRestoredFrom) {
    // Started once just to learn where the profiles are kept; each case below restarts and starts
    // the harness again on its own files.
    StartHarness();
    const Path profiles = GameHarness::Instance()->SaveProfileParent(),
               file = profiles / "SaveProfile_0/savestate.json";
    // The clock is pasted between quotes as it stands, so a value must bring its own JSON escapes,
    // as the undecodable one below does. The doubled braces are literal braces to the formatter.
    const auto profile = [](std::string_view clock) {
        return fmt::format(R"({{"Version": "2", "{}": "{}", "ActivatedPlatformsCount": "9"}})",
                           MainMenuPanels::ClockFrameKey, clock);
    };
    // A copy of a profile beside it is no profile, and a slot that a clear left half deleted is gone.
    Files::WriteSafely(file, profile("-5"));
    Files::WriteSafely(profiles / "SaveProfile_0.cleared/savestate.json", profile("7"));
    const struct {
        std::string_view Name, Clock, Start;
    } cases[] = {
        {"a clock below 1", "-5", "Continue"},
        {"a clock that does not decode", R"(\"x\")", "Continue"},
        {"a clock never set", "", "New Game"},
    };
    for (const auto& [name, clock, start] : cases) {
        SCOPED_TRACE(name);
        Restart();
        // The empty clock leaves the key out altogether. The save file exists all the same, so it
        // is the missing clock, not a missing file, that makes the button say "New Game".
        Files::WriteSafely(file, clock.empty() ? R"({"Version": "2"})" : profile(clock));
        Files::WriteSafely(profiles / "SaveProfile_0 - copy/savestate.json", profile("7"));
        StartHarness();
        // The copy beside it also holds a readable save, so this would fail if the copy were
        // picked as the profile.
        EXPECT_EQ(GameHarness::Instance()->SaveProfileFolder, file.parent_path());
        Open();
        Step();
        EXPECT_EQ(Find("Panels/Main/Start")->GetComponentInChildren<TextBlock>()->Text(), start);
        EXPECT_FALSE(std::filesystem::exists(profiles / "SaveProfile_0.cleared"));
        log.TakeErrors();
    }

    // A save that cannot be read, or that the slot cannot show, gives way to its previous generation, and says so.
    for (const std::string_view damaged :
         {R"({"Version": "2", "Half)", R"({"Version": "2", "ActivatedPlatformsCount": "\"nine\""})"}) {
        SCOPED_TRACE(damaged);
        Restart();
        // The order sets up the two generations: the old previous file is removed, the good save
        // is written, and the damaged one then pushes the good one into the previous place. The 9
        // in the summary can thus only come from the restored save.
        std::filesystem::remove(Files::PreviousOf(file));
        Files::WriteSafely(file, profile("7"));
        Files::WriteKeepingPrevious(file, damaged);
        StartHarness();
        Open();
        Step();
        EXPECT_THAT(Find("Panels/Left/Slots/Summary")->GetComponentInChildren<TextBlock>()->Text(),
                    AllOf(HasSubstr("Restored from the save of"), HasSubstr("\n\n9/")));
        EXPECT_EQ(Find("Panels/Main/Start")->GetComponentInChildren<TextBlock>()->Text(), "Continue");
        EXPECT_THAT(log.TakeErrors(), ::testing::Not(IsEmpty()));
    }
}

/// A sound device asked for where there can be none: the sound library is given no way to reach one.
SoundMode DeviceThatCannotOpen() {
    setenv("ALSOFT_DRIVERS", "none-such", 1);
    return SoundMode::Device;
}

class Silent : public HarnessTest {
protected:
    // Base class arguments are evaluated before the base is constructed, so the environment
    // variable is set by the time HarnessTest starts the sound.
    Silent() : HarnessTest(DisplayMode::None, DeviceThatCannotOpen()) {}
};

TEST_F(Silent, TheGameSaysSoOnceAndShowsSubtitlesUntilThePlayerChoosesOtherwise) {
    ASSERT_TRUE(Service<AudioSystem>().DeviceMissing());
    log.Take(LogLevel::Warning);
    Scenes::LoadNow("Assets/Core/Bootstrap/Bootstrap");
    Step();
    EXPECT_THAT(Find<TextBlock>("Logos/SoundNotice")->Text(), HasSubstr("subtitles"));
    // Compares two points one above the other, first left and then right of the notice's middle,
    // as the camera sees them. A notice turned away from the camera would make such an upright
    // line lean towards its ends.
    for (const float x : {-0.5f, 0.5f})
        EXPECT_NEAR(LeanSeen(Find("Camera")->GetTransform(), Find("Logos/SoundNotice")->GetTransform(), {x, 0.05f},
                             {x, -0.05f}),
                    0.0f, 0.005f)
            << "the notice's letters lean at " << x;

    SimulatedHeadset::UseScripted();
    Scenes::LoadNow("Assets/Game/MainMenu/MainMenu");
    LoadObjects(R"({"template": "Assets/Game/Dialogue/Dialogue"})");
    GameSettingsPanel& settings = *Find<GameSettingsPanel>("Panels/Right/Settings");
    settings.UpdateUi();
    EXPECT_TRUE(SubtitleDisplay::Instance()->SubtitlesEnabled());
    // Entry 0 of the selector turns subtitles off. The second UpdateUi() matters: it must not
    // apply the missing device's default again over a choice already made.
    Find<ButtonSelector>("Panels/Right/Settings/Subtitles")->OnSelectButton.Emit(0);
    settings.UpdateUi();
    EXPECT_FALSE(SubtitleDisplay::Instance()->SubtitlesEnabled()) << "the player's own choice";
}

TEST_F(MainMenu, TheVisitorHasTheBareHandsThatANewGameBeginsWith) {
    Open();
    const RealPlayer& visitor = *RealPlayer::Instance();
    ASSERT_EQ(visitor.HandRenderers.size(), 2u);
    for (const Ref<Renderer>& hand : visitor.HandRenderers)
        EXPECT_EQ(hand->SharedMaterial(), visitor.HandMaterialNoGloves) << hand->GetGameObject().Name();
}

TEST_F(MainMenu, TheMusicInTheMixFollowsItsSlider) {
    const double full = LoudnessWithMusicAt(1.0f);
    // The louder run is the divisor, so the absolute level of the music does not matter.
    EXPECT_NEAR(LoudnessWithMusicAt(0.25f) / full, 0.25, 0.02);
}

TEST_F(MainMenu, APanelDestroyedInTheDarkOfAHeightChangeTakesItsFadeAlong) {
    Open();
    Find<UiSlider>("Panels/Right/Settings/Height/Slider")->SetValue(0.29f);
    // Setting the value alone does not stand for letting go of the slider. The release is emitted
    // separately, and it starts the fade under which the height changes.
    Find<MenuSlider>("Panels/Right/Settings/Height/Slider")->OnReleased.Emit();
    EXPECT_EQ(Find<TextBlock>("Panels/Right/Settings/Height/Value")->Text(), "29cm");
    // The fade value runs from 1, clear, to 0, black. Waiting for exactly 0 destroys the panels at
    // the moment when nothing of theirs is left to bring the picture back.
    StepUntil([] { return GlobalFade::FadeToBlack().Get() == 0.0f; });
    Destroy(Find("Panels"));
    Step();
    EXPECT_EQ(GlobalFade::FadeToBlack().Get(), 1.0f);
}

TEST_F(MainMenu, AControllerShownAgainWhileItHidesStaysAndLightsItsButton) {
    Open();
    const auto controls = Find<EnableControlsInfo>("Visitor/Tracking/LeftHand/Controls");
    controls->SetControlDisplay(true);
    Step(20);
    controls->SetControlDisplay(false);
    // Five steps are too few to finish hiding, so the highlight arrives while the controller is on
    // its way out and has to call it back.
    Step(5);
    controls->SetControlHighlight(ControllerRegion::TriggerButton, true);
    const Ref<HelpBubble> bubble = controls->ShowButtonHelpBubble(ControllerRegion::TriggerButton, "Squeeze");
    // Twice the 20 steps in which the controller hides at the end of this test. A hiding that had
    // merely been delayed would be over by now.
    Step(40);

    const ControllerModel& model = *controls->ControllerInfo();
    // The highlight keeps the model up but does not bring back the labels, which belong to the
    // full display that was switched off.
    EXPECT_TRUE(model.IsActiveAndEnabled() && !model.Labels->IsActiveSelf());
    EXPECT_EQ(model.TriggerButton->Properties().GetFloat("_HighlightAmount"), 1.0f);
    EXPECT_VECTOR_NEAR(bubble->Loc_Target->Position(), model.TriggerButton->GetTransform().Position(), 1e-3f);
    // The display is still switched off, so the highlight was all that held the model up, and it
    // hides without another call.
    controls->SetControlHighlight(ControllerRegion::TriggerButton, false);
    Step(20);
    EXPECT_FALSE(model.IsActiveAndEnabled());
}

}
}
