/*
 * Records whole runs of the game, plays them back and checks that they come out the same: the
 * physics trace in a new process, and the clicks on panels at other frame paces. Each test writes
 * its input settings, starts the harness and loads its scene, in that order. Restarting ends a
 * run, after which its files can be read or the next run started. The simulated headset supplies
 * live input, which must stay without effect while a recording plays. Unplayable recordings and
 * failed trace writes must leave the game running.
 */
#include "core/input/DeterminismChecker.h"
#include "core/input/InputRecordingDump.h"
#include "core/input/VessenInputSystem.h"
#include "core/serialization/JsonUtils.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Pointer.h"
#include "engine/xr/SimulatedHeadset.h"
#include "support/ChildProcess.h"
#include "support/HarnessTest.h"
#include "utilities/general/Utils.h"

namespace vessen::inline tests {
namespace {

namespace fs = std::filesystem;

/// Follows the right hand, and flicks the ball up at each press of its button.
class ReplayedPaddle final : public Component {
    void FixedUpdate() override {
        // Queried anew in each step because the device changes between live, replayed and absent;
        // without one the paddle stays where it is.
        const XRController* hand = VessenInputSystem::Instance().QueryMachine<XRController>("RightHand").Device();
        if (!hand)
            return;
        GetComponent<Rigidbody>()->MovePosition(hand->DevicePosition.ReadValue());
        // Edges are read in the fixed step, so the ball's path depends on presses landing in the
        // same step on replay.
        if (hand->TryGetChildControl<ButtonControl>("primaryButton")->WasPressedThisFrame())
            GetTransform().Find("../Ball")->GetComponent<Rigidbody>()->AddForce(Axis::Up, ForceMode::VelocityChange);
    }
};
VESSEN_REGISTER(ReplayedPaddle);

/// Notes the step of each click on its panel.
class ClickWitness final : public Component, public IPointerHandler {
public:
    std::vector<int> Clicks;

    // Steps are noted instead of times, so the lists can be compared between runs with different
    // frame lengths.
    bool OnPointer(PointerAction action, PointerEvent&) override {
        if (action == PointerAction::Click)
            Clicks.push_back(GameHarness::FixedFrameCount());
        return action == PointerAction::Down || action == PointerAction::Click;
    }
};
VESSEN_REGISTER(ClickWitness);

/// Works in its own folder, where traces and dumps then go.
class RunReplayTest : public HarnessTest {
protected:
    // The start folder is a member with an initializer, so it is stored before this body changes
    // the current path.
    RunReplayTest() { fs::current_path(folder.Root()); }
    ~RunReplayTest() override {
        // The engine must shut down while the test's folder is still current, since traces and
        // dumps go to relative paths.
        engine.reset();
        fs::current_path(startFolder);
    }

    // Settings are passed as bare JSON members without the outer braces, and have to be written
    // before the harness starts.
    void StartRun(std::string_view settings, float rate = 72.0f) {
        WriteSettings("VessenInputSettings", "{" + std::string(settings) + "}");
        StartHarness(rate);
    }

    // The paddle is kinematic and starts between ball and crate, so the recorded hand pushes real
    // physics bodies. The child of the object marked as not deterministic must stay out of the
    // trace.
    void LoadYard() {
        LoadObjects(R"({"name": "Yard", "children": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": {"BoxCollider": {"Size": [200, 1, 200]}}},
            {"name": "Ball", "position": [0.3, 0.1, 0], "components": {"Rigidbody": {}, "SphereCollider": {"Radius": 0.1}}},
            {"name": "Crate", "position": [-0.3, 0.1, 0], "components": {"Rigidbody": {}, "BoxCollider": {"Size": 0.2}}},
            {"name": "Paddle", "position": [0, 0.1, 0], "components": {"Rigidbody": {"IsKinematic": true},
                "BoxCollider": {"Size": 0.15}, "ReplayedPaddle": {}}},
            {"name": "Sparkle", "components": {"NonDeterministic": {}}, "children": [{"name": "Glint"}]}]})");
    }

    static Path Newest(const Path& where) { return Utils::LatestFiles(where, "*").at(0); }
    static Path NewestRecording() { return Newest(VessenInputSystem::InputRecordingDirectory()); }
    static Path NewestTrace() { return Newest(DeterminismChecker::DeterminismFileSaveFolder); }
    // Stores under the name "Run", which is the one the Replay settings ask for.
    void Store(std::string_view json) { InputRecordingAsset{Utils::Compress(json), "Run"}.Store(config.DataFolder); }

    static constexpr const char* Replay = R"("RecordState": "Playback", "RecordingToPlay": "Run")";
    const Path startFolder = fs::current_path();
};

TEST_F(RunReplayTest, AThousandStepsReplayInANewProcessToTheSameTrace) {
    const std::string trace =
        R"(, "DeterminismDebugging": {"Enabled": true, "LimitFrameRange": {"Enabled": true, "Start": 0, "End": 999}})";
    const std::optional<std::string> parent = MessageFromParent();
    // The same test runs twice: first without a message, to record and then start itself in a
    // child process, and there with the parent's folder as message, to replay and compare.
    if (!parent) {
        StartRun(R"("RecordState": "Recording")" + trace);
        LoadYard();
        for (int step = 0; step < 1000; ++step, Step()) {
            SimulatedController& hand = headset->Body.Right;
            // The swing widens with the step count, up to about 2 units by the end, so the paddle
            // is sure to hit things. The button is held for 30 of every 100 steps, and the
            // controller is away from step 500 to 609.
            hand.Pose.Position = {std::sin(step * 0.02f) * step * 0.002f, 0.1f, std::sin(step * 0.05f) * 0.05f};
            hand.Primary = step % 100 < 30;
            hand.Connected = step < 500 || step >= 610;
        }
        // Guards against an empty success: if nothing had been pushed, equal traces would prove
        // little.
        EXPECT_GT(Distance(Find<Transform>("Yard/Crate")->Position(), Vector3(-0.3f, 0.1f, 0.0f)), 0.3f);
        // Ends the run, so that the recording and the trace are there to be copied.
        Restart();
        fs::copy(NewestRecording(), folder / "run");
        fs::copy(NewestTrace(), folder / "trace");
        EXPECT_THAT(Files::Read(folder / "trace"), AllOf(HasSubstr("Frame: [999]"), Not(HasSubstr("Glint"))));
        EXPECT_TRUE(PassesInChildProcess(folder.Root()));
        return;
    }

    // The packing tool is expected beside the running test program, which Linux gives through this
    // link.
    const Path tool = fs::read_symlink("/proc/self/exe").replace_filename("vessen-pack-recording");
    ASSERT_EQ(
        std::system(fmt::format("'{}' '{}/run' Run '{}'", tool.string(), *parent, config.DataFolder.string()).c_str()),
        0);
    // Started at 90 instead of the recorded 72, so the step rate has to come from the recording.
    StartRun(Replay + trace, 90.0f);
    LoadYard();
    const Vector3 livePosition(5.0f, 2.0f, 5.0f);
    // The live hand is far off with its button held, and drops out for frames 100 to 200. If any
    // of this leaked into the playback the traces would part; once the 1000 steps are over, the
    // paddle must go to it.
    headset->Body.Right = {.Pose = {livePosition}, .Primary = true};
    for (int frame = 0; GameHarness::FixedFrameCount() < 1005; ++frame) {
        headset->Body.Right.Connected = frame < 100 || frame > 200;
        // At 72 steps a second a step takes about 0.0139 seconds, so a frame of 0.03 holds two or
        // more steps and one of 0.004 often none.
        engine->RunFrame(frame % 3 == 0 ? 0.03 : 0.004);
    }
    EXPECT_VECTOR_NEAR(Find<Transform>("Yard/Paddle")->Position(), livePosition, 1e-4f);
    Restart();
    // Any output is the first lines at which the traces part.
    EXPECT_NE(
        std::system(fmt::format("diff '{}/trace' '{}' 2>&1 | grep -m 8 .", *parent, NewestTrace().string()).c_str()),
        0);
}

TEST_F(RunReplayTest, ClicksOnPanelsReplayAtTheirStepsWhateverTheFramePace) {
    // The player's rig, with a menu ahead of the right hand and a panel to its right.
    const auto load = [this] {
        LoadObjects(R"({"template": "Assets/Core/Serialization/ProfileInstanceManagers"})", "Managers");
        LoadObjects(R"(
            {"name": "Clock", "components": {"LoopingManager": {}, "RecordingContextManager": {}, "AssistantAnimationManager": {}}},
            {"template": "Assets/Core/Player/Player"},
            {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"Size": [20, 1, 20]}}},
            {"template": "Assets/Kit/Ui/Menu", "position": [0.2, 1.3, 2], "components": {"ClickWitness": {}},
             "overrides": {"Inlay": null}},
            {"template": "Assets/Kit/Ui/Menu", "name": "Panel", "position": [2.2, 1.3, 0.35], "rotation": [0, 90, 0],
             "components": {"ClickWitness": {}}, "overrides": {"Inlay": null}})");
    };
    const auto clicks = [] {
        return std::pair(Find<ClickWitness>("Menu")->Clicks, Find<ClickWitness>("Panel")->Clicks);
    };
    constexpr int Steps = 80;

    StartRun(R"("RecordState": "Recording")");
    load();
    for (int step = 0; step < Steps; ++step, Step()) {
        SimulatedController& hand = headset->Body.Right;
        // The first pull, at steps 20 to 23, points ahead at the menu; the hand turns right at
        // step 35, so the second, at 50 to 54, meets the panel.
        hand.Trigger = (step >= 20 && step < 24) || (step >= 50 && step < 55) ? 1.0f : 0.0f;
        hand.Pose.Rotation = Euler(0.0f, step >= 35 ? 90.0f : 0.0f, 0.0f);
    }
    const auto recorded = clicks();
    ASSERT_EQ(recorded.first.size(), 1u);
    ASSERT_EQ(recorded.second.size(), 1u);
    Store(*VessenInputSystem::Instance().SaveInputRecording());

    // At pace 3 one frame spans three steps, yet each click must still land on the step at which
    // it was recorded.
    for (const int pace : {1, 3}) {
        SCOPED_TRACE(pace);
        Restart();
        StartRun(Replay);
        load();
        while (GameHarness::FixedFrameCount() < Steps + 3)
            engine->RunFrame(pace * Time::FixedDeltaTime());
        EXPECT_EQ(clicks(), recorded);
    }
}

TEST_F(RunReplayTest, RecordingGoesOnAfterAReplayWithAllDevicesAligned) {
    StartRun(R"("RecordState": "Recording")");
    Step(10);
    const std::string first = *VessenInputSystem::Instance().SaveInputRecording();
    Store(first);
    // Adds six more files to the recording just saved; after the restart only five may be left.
    for (int i = 0; i < 6; ++i)
        Files::Write(VessenInputSystem::InputRecordingDirectory() / fmt::format("{}.recordedinputs", i), "");
    Restart();
    EXPECT_EQ(Utils::LatestFiles(VessenInputSystem::InputRecordingDirectory(), "*").size(), 5u);

    StartRun(std::string(Replay) + R"(, "RecordAfterPlaybackFinishes": true)");
    headset->Body.Left.Connected = false;
    // The replay covers 10 of these 12 steps. The left controller is still away for the last two,
    // so its live track starts two frames after the others.
    Step(12);
    headset->Body.Left.Connected = true;
    Step(3);
    std::vector<std::string> presence;
    for (const InputRecording& device :
         RecordedInputs::FromJson(*VessenInputSystem::Instance().SaveInputRecording()).Inputs) {
        presence.push_back(device.DeviceUsage);
        for (int frame = 0; frame < device.Frames.Count(); ++frame)
            presence.back() += device.Frames.At(frame).empty() ? '-' : '#';
    }
    // Every track has 15 frames, 12 + 3, with gaps filled in where its device was absent. Live
    // devices fill the end and replayed ones the first ten, so equal indices mean equal steps.
    EXPECT_THAT(presence, ElementsAre("----------#####", "RightHand----------#####", "LeftHand------------###",
                                      "##########-----", "LeftHand##########-----", "RightHand##########-----"));

    DumpInputRecordingAsset(InputRecordingAsset::Load(config.DataFolder, "Run"));
    EXPECT_THAT(Files::Read("Temp/InputRecordingDump/Run/SimulatedController-2.csv"),
                AllOf(HasSubstr("Usage: [RightHand]"), HasSubstr("\ndevicePosition|(0.2, 1.3, 0.35)|")));
}

TEST_F(RunReplayTest, ARecordingThatCannotBePlayedLeavesTheRunOnLiveInput) {
    // The step of 0.0125 seconds would mean 80 steps a second, so a target still at 72 shows that
    // the globals were not applied before the devices failed to build.
    for (const auto& [json, level, line] :
         {std::tuple{R"({"Inputs": [], "NonDeterminism": null})", LogLevel::Warning, "no devices captured"},
          {R"({"Inputs": [{"DeviceLayoutName": "Odd", "Frames": []}], "Globals": {"FixedTimeStep": 0.0125}})",
           LogLevel::Error, "Could not build fake device with layout: [Odd][]"},
          {R"({"Inputs": [{"DeviceLayoutName": "Odd", "Frames": []}], "Globals": {"FixedTimeStep": 1e30}})",
           LogLevel::Error, "no fixed time step that a display can give"}}) {
        Restart();
        Store(json);
        StartRun(Replay);
        Step();
        EXPECT_THAT(log.Take(level), Contains(HasSubstr(line)));
        EXPECT_TRUE(VessenInputSystem::Instance().QueryMachine<XRHMD>().Device());
        // Nothing of it was taken over.
        EXPECT_EQ(GameHarness::FixedFPSTarget(), 72.0f);
    }
}

TEST_F(RunReplayTest, AFailedWriteEndsTracing) {
    StartRun(R"("DeterminismDebugging": {"Enabled": true})");
    DeterminismChecker& checker = DeterminismChecker::Instance();
    // A folder in place of the output file makes the write fail.
    fs::create_directory(checker.OutputFile());
    for (int i = 0; i < 2; ++i) {
        Step();
        checker.DumpBufferToFile();
    }
    // Two dumps but a single error: after the first failure the checker must not try again.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("writer call failed")));
}

}
}
