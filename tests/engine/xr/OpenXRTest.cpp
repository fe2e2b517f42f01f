#include "engine/input/Devices.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Graphics.h"
#include "engine/system/Time.h"
#include "engine/xr/XRManager.h"
#include "openxr_runtime/TestRuntime.h"
#include "support/ChildProcess.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

constexpr const char* RightInput = "/user/hand/right/input/";
/// A quarter turn about +Y, which in OpenXR is to the left.
constexpr XrQuaternionf FacingLeft{0, 0.70710678f, 0, 0.70710678f};

/// The game's own list of loaders, over the real OpenXR loader, its validation layer and the test runtime.
class OpenXRTest : public EngineTest {
protected:
    OpenXRTest() : EngineTest(MessageFromParent() ? DisplayMode::Window : DisplayMode::Offscreen) {
        // The layer does not know the EGL binding, so it watches only the tests that have a window.
        TestRuntime::Install(validationFile, MessageFromParent().has_value());
        // A lost runtime is looked for again in every frame.
        WriteAsset("Assets/Settings/XR.json", R"({"RetrySeconds": 0, "Loaders": [
            {"$type": "OpenXRLoader"}, {"$type": "SimulatedHeadset", "Rate": 90}]})");
        Graphics::SetDrawsEveryFrame(true);
        Time::SetFixedDeltaTime(1.0f / 90.0f);
        Time::SetMaximumDeltaTime(2.0f / 90.0f);
    }

    ~OpenXRTest() override {
        engine.reset();
        TestRuntime::Uninstall();
        EXPECT_EQ(ValidationMessages(), "");
        EXPECT_THAT(runtime.Faults, IsEmpty());
        EXPECT_EQ(runtime.LiveHandles, 0);
    }

    /// True in the first process, once the test has run in a second that has an X server.
    static bool RanInWindow() {
        if (MessageFromParent())
            return false;
        EXPECT_TRUE(PassesInChildWithDisplay());
        return true;
    }

    XRLoader& StartXR() {
        XRManager::Get().InitializeLoader();
        XRManager::Get().StartSubsystems();
        Step(3);
        return *XRManager::Running();
    }

    /// Frames paced as in the game, and the fixed steps that each ran.
    std::vector<int64_t> Run(size_t frames) {
        std::vector<int64_t> steps;
        int64_t before = Time::FixedStepCount();
        engine->Loop().Append(Stage::Render, "CountSteps", [&] {
            steps.push_back(Time::FixedStepCount() - std::exchange(before, Time::FixedStepCount()));
            if (steps.size() == frames)
                engine->Quit();
        });
        engine->Run();
        engine->Loop().Remove("CountSteps");
        return steps;
    }

    std::string ValidationMessages() const {
        return std::filesystem::exists(validationFile) ? Files::Read(validationFile) : "";
    }

    static const XRController* Hand(std::string_view usage) {
        return InputSystem::Get().GetDevice<XRController>(usage);
    }
    static const XRHMD& Head() { return *InputSystem::Get().GetDevice<XRHMD>(); }

    /// The middle of what is lit, in shares of the picture's width and height from its lower left corner.
    static Vector3 CentreOfLight(const TestRuntime::Eye& eye) {
        Vector3 sum;
        for (int i = 0; i < std::ssize(eye.Picture); ++i)
            if (eye.Picture[i][0] > 128)
                sum += Vector3((i % eye.Width + 0.5f) / eye.Width, (i / eye.Width + 0.5f) / eye.Height, 1.0f);
        return {sum.x / sum.z, sum.y / sum.z, 0.0f};
    }

    static const std::array<uint8_t, 4>& PixelAt(const TestRuntime::Eye& eye, Vector2 share) {
        return eye.Picture.at(static_cast<size_t>(share.y * eye.Height) * eye.Width +
                              static_cast<size_t>(share.x * eye.Width));
    }

    void ExpectBothEyesToSeeASquare();

    TestRuntime& runtime = TestRuntime::Get();
    const Path validationFile = folder / "validation.txt";
};

void OpenXRTest::ExpectBothEyesToSeeASquare() {
    // The rig faces +X and the head is turned left in it, so the head looks along the world's +Z.
    LoadObjects(R"({"name": "Rig", "rotation": [0, 90, 0], "children": [
            {"name": "Head", "components": {"Camera": {"Background": "#000"}, "TrackedPoseDriver": {}}}]},
        {"name": "Square", "position": [0, 1.6, 0.5], "components": {"MeshRenderer": {
            "Mesh": {"$type": "QuadMesh", "Size": 0.125},
            "Materials": [{"$type": "Material", "Shader": "Unlit", "Properties": {"_BaseColor": "#C08040"}}]}}})");
    runtime.Head.orientation = FacingLeft;
    StartXR();

    // Across, a tangent is half the picture; up, a quarter, with the lens's axis three quarters of the way up. Each eye
    // is 0.032 m off, at 0.5 m.
    ASSERT_EQ(runtime.Eyes.size(), 2u);
    EXPECT_EQ(runtime.Eyes[0].Width, runtime.EyeWidth);
    EXPECT_EQ(runtime.Eyes[0].Height, runtime.EyeHeight);
    EXPECT_VECTOR_NEAR(CentreOfLight(runtime.Eyes[0]), Vector3(0.532f, 0.75f, 0), 0.002f);
    EXPECT_VECTOR_NEAR(CentreOfLight(runtime.Eyes[1]), Vector3(0.468f, 0.75f, 0), 0.002f);
    EXPECT_THAT(PixelAt(runtime.Eyes[0], {0.532f, 0.75f}), ElementsAre(0xC0, 0x80, 0x40, testing::_));
    EXPECT_NEAR(runtime.Eyes[0].Pose.position.z, 0.032f, 1e-4f);

    // The head rises after the last fixed step, and the eyes know of it all the same.
    runtime.Head.position.y += 0.125f;
    engine->RunFrame(0.0);
    EXPECT_VECTOR_NEAR(CentreOfLight(runtime.Eyes.at(0)), Vector3(0.532f, 0.625f, 0), 0.002f);
    EXPECT_FLOAT_EQ(runtime.Eyes[0].Pose.position.y, 1.725f);
}

TEST_F(OpenXRTest, AContextIsSharedThroughEgl) {
    ExpectBothEyesToSeeASquare();
    EXPECT_EQ(runtime.Binding, XR_TYPE_GRAPHICS_BINDING_EGL_MNDX);
}

TEST_F(OpenXRTest, BothEyesAreSubmittedWithParallaxFromTheNewestHeadPose) {
    if (RanInWindow())
        return;
    ExpectBothEyesToSeeASquare();
    EXPECT_EQ(runtime.Binding, XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR);
}

TEST_F(OpenXRTest, TheValidationLayerIsListening) {
    if (RanInWindow())
        return;
    StartXR();
    const XrSessionBeginInfo mislabelled{XR_TYPE_VIEW};
    EXPECT_EQ(xrBeginSession(runtime.Session, &mislabelled), XR_ERROR_VALIDATION_FAILURE);
    EXPECT_THAT(ValidationMessages(), HasSubstr("xrBeginSession"));
    std::filesystem::remove(validationFile);
}

TEST_F(OpenXRTest, PosesControlsAndRumbleGoTheRightWayRound) {
    if (RanInWindow())
        return;
    // Ahead and to the right, pointing left and 30 degrees up.
    runtime.RightAim = {{0.183013f, 0.683013f, -0.183013f, 0.683013f}, {0.2f, 1.1f, -0.4f}};
    runtime.Controls = {{RightInput + std::string("trigger/value"), {0.75f}},
                        {RightInput + std::string("thumbstick"), {-0.25f, 1.0f}},
                        {"/user/hand/left/input/squeeze/value", {0.25f}}};
    StartXR();
    const XRController &right = *Hand("RightHand"), &left = *Hand("LeftHand");
    EXPECT_VECTOR_NEAR(right.DevicePosition.ReadValue(), Vector3(0.2f, 1.1f, 0.4f), 1e-5f);
    EXPECT_VECTOR_NEAR(right.DeviceRotation.ReadValue() * Axis::Forward, Vector3(-0.866f, 0.5f, 0), 1e-3f);
    EXPECT_TRUE(right.IsTracked.IsPressed());
    EXPECT_FALSE(left.IsTracked.IsPressed());
    EXPECT_EQ(right.TryGetChildControl<AxisControl>("trigger")->ReadValue(), 0.75f);
    EXPECT_EQ(left.TryGetChildControl<AxisControl>("trigger")->ReadValue(), 0.0f);
    EXPECT_EQ(left.TryGetChildControl<AxisControl>("grip")->ReadValue(), 0.25f);
    EXPECT_EQ(right.TryGetChildControl<Vector2Control>("primary2DAxis")->ReadValue(), Vector2(-0.25f, 1.0f));

    EXPECT_TRUE(XRManager::SendHapticImpulse(left, 0.5f, 0.25f));
    EXPECT_EQ(runtime.RumbledHand, "/user/hand/left/output/haptic");
    EXPECT_EQ(runtime.Rumble.duration, 250'000'000);
    EXPECT_EQ(runtime.Rumble.amplitude, 0.5f);
}

TEST_F(OpenXRTest, EachKindOfControllerArrivesWithItsLayout) {
    if (RanInWindow())
        return;
    // The runtime keeps each controller's system button for its own menu, so the game's is elsewhere. The simple
    // controller's menu button is its primary, which opens the game's menu too.
    const struct {
        std::string Profile, Input;
        std::string_view Layout, Button;
        std::string MenuInput;
        std::string_view MenuButton;
    } cases[] = {
        {"oculus/touch_controller", "b/click", Layouts::OculusTouchController, "secondaryButton", "menu/click",
         "start"},
        {"valve/index_controller", "thumbstick/click", Layouts::ValveIndexController, "joystickOrPadPressed",
         "trackpad/force", "system"},
        {"htc/vive_controller", "squeeze/click", Layouts::HtcViveController, "gripPressed", "menu/click", "select"},
        {"khr/simple_controller", "select/click", Layouts::SimpleController, "triggerPressed", "menu/click",
         "primaryButton"}};
    const auto pickUp = [&](const std::string& profile) {
        runtime.Profile = profile;
        runtime.Post(XrEventDataInteractionProfileChanged{XR_TYPE_EVENT_DATA_INTERACTION_PROFILE_CHANGED});
        Step();
    };
    StartXR();
    for (const auto& [profile, input, layout, button, menuInput, menuButton] : cases) {
        runtime.Controls = {{RightInput + input, {1.0f}}, {"/user/hand/left/input/" + menuInput, {1.0f}}};
        pickUp("/interaction_profiles/" + profile);
        EXPECT_EQ(Hand("RightHand")->Layout().Name, layout);
        EXPECT_TRUE(Hand("RightHand")->TryGetChildControl<ButtonControl>(button)->IsPressed()) << profile;
        EXPECT_FALSE(Hand("LeftHand")->TryGetChildControl<ButtonControl>(button)->IsPressed()) << profile;
        EXPECT_TRUE(Hand("LeftHand")->TryGetChildControl<ButtonControl>(menuButton)->IsPressed()) << profile;
    }
    pickUp("");
    EXPECT_EQ(Hand("RightHand"), nullptr);
}

TEST_F(OpenXRTest, EachDisplayedFrameRunsOneStepAndAMissedOneIsMadeUp) {
    if (RanInWindow())
        return;
    runtime.Rate = 89.6f;
    // Of pictures this many, it wants no more than it can count.
    runtime.EyeWidth = runtime.EyeHeight = 16;
    StartXR();
    runtime.Enter({XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_FOCUSED});
    runtime.MissedFrames = 1;
    runtime.HandAges.clear();
    // The periods that a runtime expects of a slow game say nothing of when its frames are shown.
    for (const double frames : {1.5, 3.0, 19.4, 2.0})
        runtime.PeriodsUnderLoad.push_back(std::llround(frames * 1e9 / runtime.Rate));
    const int framesBefore = runtime.Frames;

    // Left alone, the display's 0.4 Hz would add a step within these frames.
    std::vector<int64_t> steps(300, 1);
    steps.front() = 2;
    EXPECT_EQ(Run(steps.size()), steps);
    EXPECT_EQ(runtime.Frames - framesBefore, 300);
    EXPECT_THAT(std::span(runtime.HandAges).first(3), ElementsAre(1, 0, 0));
}

TEST_F(OpenXRTest, TheDisplayRateIsTheRuntimesOrThatOfPeriodsThatAgree) {
    if (RanInWindow())
        return;
    // The first periods are a guess of 16 ms, and a slow game is expected to take several frames.
    runtime.Rate = 89.6f;
    for (const double frames : {3.0, 19.4, 2.0})
        runtime.PeriodsUnderLoad.push_back(std::llround(frames * 1e9 / runtime.Rate));
    runtime.PlaceholderFrames = 5;
    XRLoader& loader = StartXR();
    EXPECT_THAT(loader.DisplayRates(), ElementsAre(90.0f));
    runtime.PeriodsUnderLoad = {std::llround(2e9 / runtime.Rate), std::llround(2e9 / runtime.Rate)};
    Step(3);
    EXPECT_EQ(loader.DisplayRate(), 90.0f);

    runtime.Extensions.push_back(XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME);
    runtime.PlaceholderFrames = 1000;
    EXPECT_EQ(StartXR().DisplayRate(), 90.0f);
    runtime.SwitchRate(72.02f);
    Step();
    EXPECT_EQ(loader.DisplayRate(), 72.0f);
}

TEST_F(OpenXRTest, FocusAndPresenceFollowTheSession) {
    if (RanInWindow())
        return;
    const XRLoader& loader = StartXR();
    const auto facts = [&] {
        runtime.Eyes.clear();
        Step(3);
        return std::vector<bool>{engine->IsFocused(), *loader.UserPresence(), !runtime.Eyes.empty(),
                                 loader.IsDisplayRunning()};
    };
    EXPECT_THAT(facts(), ElementsAre(true, true, true, true));
    runtime.Enter({XR_SESSION_STATE_VISIBLE});
    EXPECT_THAT(facts(), ElementsAre(false, true, true, true));
    runtime.Enter({XR_SESSION_STATE_SYNCHRONIZED});
    EXPECT_THAT(facts(), ElementsAre(false, false, false, true));
    runtime.Enter({XR_SESSION_STATE_FOCUSED});
    EXPECT_THAT(facts(), ElementsAre(true, true, true, true));

    // Another application that borrows the headset stops the session, and the game waits for it in the dark.
    runtime.LendHeadset();
    EXPECT_THAT(facts(), ElementsAre(false, false, false, false));
    EXPECT_EQ(XRManager::Running(), &loader);
    runtime.TakeHeadsetBack();
    EXPECT_THAT(facts(), ElementsAre(true, true, true, true));
}

TEST_F(OpenXRTest, OriginsAndRecentringMoveTrackingSpace) {
    if (RanInWindow())
        return;
    runtime.Head = {FacingLeft, {1.0f, 1.6f, -2.0f}};
    XRLoader& loader = StartXR();
    const auto expectHead = [&](Vector3 position, Vector3 forward) {
        Step();
        EXPECT_VECTOR_NEAR(Head().DevicePosition.ReadValue(), position, 1e-4f);
        EXPECT_VECTOR_NEAR(Head().DeviceRotation.ReadValue() * Axis::Forward, forward, 1e-4f);
    };
    EXPECT_EQ(loader.TrackingOrigin(), TrackingOriginModeFlags::Floor);
    EXPECT_TRUE(loader.TryRecenter());
    expectHead({0, 1.6f, 0}, Axis::Forward);
    runtime.Post(XrEventDataReferenceSpaceChangePending{.type = XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING,
                                                        .referenceSpaceType = XR_REFERENCE_SPACE_TYPE_STAGE});
    expectHead({1, 1.6f, 2}, -Axis::Right);

    EXPECT_TRUE(loader.TrySetTrackingOrigin(TrackingOriginModeFlags::Device));
    StartXR();
    expectHead({1, 1.6f - TestRuntime::LocalHeight, 2}, -Axis::Right);
}

TEST_F(OpenXRTest, ExtensionsAreUsedOnlyWhereOffered) {
    if (RanInWindow())
        return;
    XRLoader& loader = StartXR();
    EXPECT_FALSE(loader.TrySetDisplayRate(72.0f));
    EXPECT_FALSE(loader.TrySetColorSpace(XRColorSpace::Rec709));
    EXPECT_FALSE(loader.TrySetFoveationLevel(FoveationLevel::High) || loader.Foveation() || loader.AudioOutputId());

    for (const char* name : {"FB_display_refresh_rate", "FB_color_space", "FB_swapchain_update_state", "FB_foveation",
                             "FB_foveation_configuration", "OCULUS_audio_device_guid"})
        runtime.Extensions.push_back(std::string("XR_") + name);
    StartXR();
    EXPECT_THAT(loader.DisplayRates(), ElementsAre(72.0f, 90.0f));
    EXPECT_TRUE(loader.TrySetDisplayRate(72.0f));
    EXPECT_EQ(runtime.Rate, 72.02f);
    EXPECT_TRUE(loader.TrySetColorSpace(XRColorSpace::Rec709));
    EXPECT_EQ(runtime.ColorSpace, XR_COLOR_SPACE_REC709_FB);
    EXPECT_TRUE(loader.TrySetFoveationLevel(FoveationLevel::High));
    EXPECT_EQ(runtime.Foveation, XR_FOVEATION_LEVEL_HIGH_FB);
    EXPECT_EQ(loader.AudioOutputId(), "ab-12");
}

TEST_F(OpenXRTest, ALostRuntimeLeavesTheGameInTheWindowUntilItAnswersAgain) {
    if (RanInWindow())
        return;
    std::vector<bool> pauses, focus;
    const ScopedSubscription heardPause = engine->OnPause.Subscribe([&](bool paused) { pauses.push_back(paused); });
    const ScopedSubscription heardFocus = engine->OnFocus.Subscribe([&](bool focused) { focus.push_back(focused); });
    bool dieBeforeDrawing = false;
    engine->Loop().InsertBefore(Phase::DrawFrame, "Die",
                                [&] { runtime.Dead |= std::exchange(dieBeforeDrawing, false); });
    const std::function<void()> losses[] = {
        [&] { runtime.Enter({XR_SESSION_STATE_LOSS_PENDING}); },
        [&] { runtime.Post(XrEventDataInstanceLossPending{XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING}); },
        [&] {
            runtime.Enter({XR_SESSION_STATE_STOPPING, XR_SESSION_STATE_IDLE, XR_SESSION_STATE_EXITING});
        },
        [&] { runtime.Dead = true; }, [&] { dieBeforeDrawing = true; }};
    StartXR();
    for (const auto& lose : losses) {
        ASSERT_EQ(XRManager::Running()->Kind(), XRLoaderKind::OpenXR);
        EXPECT_EQ(runtime.Eyes.size(), 2u);
        EXPECT_EQ(Hand("RightHand")->Description().Product, "Oculus Touch Controller");
        pauses.clear();
        focus.clear();
        lose();
        Step();
        // Its service stays down a while.
        runtime.Dead = true;
        Step(3);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("The headset is lost")));
        EXPECT_EQ(XRManager::Running()->Kind(), XRLoaderKind::Simulated);
        EXPECT_EQ(Head().Description().Product, "Simulated headset");
        EXPECT_EQ(runtime.LiveHandles, 0);
        // As when a headset is taken off: what saves on a pause saves, and what pauses on a loss of focus pauses.
        EXPECT_THAT(pauses, ElementsAre(true, false));
        EXPECT_THAT(focus, ElementsAre(false, true));

        runtime.Dead = false;
        Step(3);
        EXPECT_EQ(Head().Description().Product, "Test headset");
    }
    EXPECT_EQ(runtime.InstancesMade, 1 + std::ssize(losses));
}

TEST_F(OpenXRTest, WithoutAHeadsetTheSimulatedOneTakesOver) {
    runtime.HasHeadset = false;
    EXPECT_EQ(StartXR().Kind(), XRLoaderKind::Simulated);
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr("XR_ERROR_FORM_FACTOR_UNAVAILABLE")));

    setenv("XR_RUNTIME_JSON", "no-runtime.json", true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartXR().Kind(), XRLoaderKind::Simulated);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}
}
