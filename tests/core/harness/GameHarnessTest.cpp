/*
 * Checks the harness that drives fixed steps: their numbering and timing, the tasks scheduled
 * around gameplay, pausing, fast-forwarding, startup from settings and shutdown. Tests mostly
 * write settings if they need any, start the harness, step it, and read its counters, the log or
 * the notes string, into which scheduled tasks add letters to show their order. HarnessProbe
 * stands in for gameplay and also owns tasks. Tests of the scheduler alone call UpdateForTimeslot
 * directly and start no harness.
 */
#include "core/harness/VessenSystemScheduler.h"
#include "core/harness/XRSystem.h"
#include "engine/xr/SimulatedHeadset.h"
#include "engine/xr/XRManager.h"
#include "support/HarnessTest.h"

namespace vessen {
namespace {

using namespace VessenSystemScheduler;
using enum SystemExecutionTimeslot;
using TimeScaleOptions = VessenCoreSettings::TimeScaleOptions;

class HarnessProbe final : public Component, public IDestroyable {
public:
    // OnStep does nothing by default, so a probe can be stepped as it is. OnShutDown starts out
    // empty, and calling it unset would throw, so a test that hands a probe to
    // DestroyBeforeHarness has to set it.
    std::function<void()> OnStep = [] {}, OnShutDown;

    bool IsDestroyed() const override { return false; }
    void Destroy() override { OnShutDown(); }

private:
    void FixedUpdate() override { OnStep(); }
};
VESSEN_REGISTER(HarnessProbe);

class GameHarnessTest : public HarnessTest {
protected:
    static Ref<HarnessProbe> NewProbe() { return GameObject::Create("Probe")->AddComponent<HarnessProbe>(); }

    std::function<void()> Note(char letter) {
        // Captures the fixture, so the task must not run after the test is over.
        return [this, letter] { notes += letter; };
    }

    void RestartWith(std::string_view settings) {
        // Written before the restart, so that the new run starts with them.
        WriteSettings("VessenCoreSettings", settings);
        Restart();
        StartHarness();
    }

    std::string notes;
};

TEST_F(GameHarnessTest, NumbersStepsAndDropsAStall) {
    EXPECT_THROW(GameHarness::FixedTime(), Error);
    StartHarness();
    // The first step is number 0, so 145 steps end at 144, and 144 / 72 is 2 seconds.
    EXPECT_EQ(GameHarness::FixedFrameCount(), -1);
    Step(145);
    EXPECT_EQ(GameHarness::FixedFrameCount(), 144);
    EXPECT_EQ(GameHarness::FixedTime(), 2.0f);
    EXPECT_EQ(GameHarness::FixedFPSTarget(), 72.0f);
    EXPECT_NEAR(GameHarness::AverageFixedUpdateFPS(), 72.0f, 0.1f);
    engine->RunFrame(1.0);
    // A frame of a whole second is worth 72 steps, but two are run and the rest is dropped.
    EXPECT_EQ(GameHarness::FixedFrameCount(), 146);
}

TEST_F(GameHarnessTest, RunsTheTimeslotsAroundGameplay) {
    StartHarness();
    const auto probe = NewProbe();
    probe->OnStep = Note('-');
    // Scheduled from last to first, so the order in the notes comes from the slots and not from
    // the calls. Gameplay, noted as '-', falls between slots 5 and 6.
    for (int slot = 6; slot >= 0; --slot)
        ScheduleSystem(probe, static_cast<SystemExecutionTimeslot>(slot), Note(static_cast<char>('0' + slot)));
    Step();
    EXPECT_EQ(notes, "012345-6");
}

TEST_F(GameHarnessTest, TheLastTaskTakesARemovedOnesPlace) {
    const auto owner = NewProbe();
    ScheduleSystem(owner, PostGameplay, [&] {
        // True in the first run alone, so D is added once, while the pass is under way.
        if ((notes += 'A').size() == 1)
            ScheduleSystem(owner, PostGameplay, Note('D'));
    });
    ScheduleSystem(owner, PostGameplay, Note('B'), {.RunOnce = true});
    ScheduleSystem(owner, PostGameplay, Note('C'));
    UpdateForTimeslot(PostGameplay);
    UpdateForTimeslot(PostGameplay);
    // The first pass runs A, B and C; D, added during it, has to wait. B then goes, and D moves
    // from the end into its place, so the second pass runs A, D and C.
    EXPECT_EQ(notes, "ABCADC");
}

TEST_F(GameHarnessTest, TasksFollowTheirOwnersAndSurviveErrors) {
    const auto disabled = NewProbe(), gone = NewProbe(), target = NewProbe();
    disabled->SetEnabled(false);
    ScheduleSystem(gone, PostGameplay, Note('g'));
    ScheduleSystem(disabled, PostGameplay, Note('d'));
    ScheduleSystem(target, PostGameplay, [] { throw Error("Broken."); }, {.RunOnce = true});
    // Carried out although its owner is disabled, unlike the ordinary task above.
    ScheduleDestroy(disabled, target->GetGameObject(), GameplayInput);
    DestroyImmediate(gone);
    UpdateForTimeslot(PostGameplay);
    UpdateForTimeslot(GameplayInput);
    // The failure makes two entries: the first names the source file of the task, the second the
    // error.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("GameHarnessTest.cpp"), HasSubstr("Broken.")));
    EXPECT_FALSE(target);
    EXPECT_EQ(notes, "");
    disabled->SetEnabled(true);
    UpdateForTimeslot(PostGameplay);
    EXPECT_EQ(notes, "d");
    // The task of the destroyed owner and the one that threw are gone. The disabled owner's was
    // skipped but kept, and runs once its owner is enabled.
    EXPECT_EQ(TasksForTimeslot(PostGameplay).size(), 1u);
}

TEST_F(GameHarnessTest, FastForwardsToAFrame) {
    RestartWith(R"({"FastForwardToFrame": {"Enabled": true, "Frame": 900}})");
    // 900 steps in at most 12 calls means 75 or more in a call.
    EXPECT_LE(StepUntil([] { return GameHarness::FixedFrameCount() >= 900; }), 12);
    EXPECT_THAT(log.Take(LogLevel::Info),
                Contains("(Fast Forward to Frame) Hit frame [900], running at [Normal] speed."));
    // The return to normal speed takes effect a step later, so counting starts after this one.
    Step();
    const int before = GameHarness::FixedFrameCount();
    Step(10);
    EXPECT_EQ(GameHarness::FixedFrameCount(), before + 10);
}

TEST_F(GameHarnessTest, PausesStepsUntilTheConditionHoldsOrTimeRunsOut) {
    StartHarness();
    bool ready = false, written = false;
    // Asks for a new pause in every step that runs, so until ready is set the harness can advance
    // by a single step at a time. That keeps the count at 0 after the long frame below.
    ScheduleSystem(NewProbe(), GameplayInput,
                   [&] { GameHarness::Instance()->PauseFixedUpdateUntil([&] { return ready; }); });
    engine->RunFrame(1.0);
    // A write ends by itself however slow the disk, and holds the steps for as long as it takes.
    GameHarness::Instance()->PauseFixedUpdateUntil([&] { return written; }, PauseLimit::None);
    const auto framesUntil = [&](const std::function<bool()>& over) {
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        // Gives up after eight seconds of real time, so a condition that never comes true fails
        // the test and does not hang it.
        for (; !over() && std::chrono::steady_clock::now() - start < std::chrono::seconds(8); ++frames)
            engine->RunFrame(Time::FixedDeltaTime());
        return frames;
    };
    // Five seconds by the machine's clock, however many frames run meanwhile, give up the other condition alone.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_GT(framesUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(6); }), 6 * 72);
    EXPECT_EQ(GameHarness::FixedFrameCount(), 0);
    // The one error belongs to the limited pause. The other is still holding the steps, which is
    // why the count has not moved.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("way too long")));
    written = true;
    framesUntil([] { return GameHarness::FixedFrameCount() > 0; });
    // With the write over one step runs, and its task pauses the harness again at once.
    EXPECT_EQ(GameHarness::FixedFrameCount(), 1);
    ready = true;
    Step(5);
    EXPECT_GE(GameHarness::FixedFrameCount(), 5);
}

TEST_F(GameHarnessTest, ASecondHarnessDestroysItself) {
    StartHarness();
    Step(3);
    const auto first = GameHarness::Instance();
    WriteAsset("Assets/Test/Other.scene", R"({"objects": [{"template": "Assets/Core/Harness/Harness"}]})");
    // Takes effect in the next step, where the second harness wakes up beside the first.
    Scenes::Load("Assets/Test/Other");
    Step();
    EXPECT_THAT(FindObjectsOfType<GameHarness>(), ElementsAre(first));
    // Three steps ended at 2, and the one with the second harness in it makes 3, so the numbering
    // goes on undisturbed. XR has to keep running as well, although a harness was destroyed.
    EXPECT_EQ(GameHarness::FixedFrameCount(), 3);
    EXPECT_TRUE(XRSystem::IsRunning());
}

TEST_F(GameHarnessTest, StepsAScenesOwnPhysics) {
    StartHarness();
    WriteAsset("Assets/Test/Apart.scene",
               R"({"objects": [{"name": "Ball", "components": {"Rigidbody": {}, "SphereCollider": {}}}]})");
    Scenes::LoadNow("Assets/Test/Apart", true);
    Step(72);
    // Half of 9.81 m/s² over one second is about 4.9 m, so the ball has been stepped at the normal
    // rate, neither left out nor stepped twice.
    EXPECT_NEAR(Find<Transform>("Ball")->Position().y, -4.9f, 0.2f);
}

TEST_F(GameHarnessTest, ShutsDownPastAnError) {
    StartHarness();
    const auto broken = NewProbe(), sound = NewProbe();
    broken->OnShutDown = [] { throw Error("Broken."); };
    sound->OnShutDown = Note('s');
    // The failing one comes first, so the note from the second shows that shutdown went on after
    // the error.
    GameHarness::Instance()->DestroyBeforeHarness = {broken, sound};
    DestroyImmediate(GameHarness::Instance()->GetGameObject());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Broken.")));
    EXPECT_EQ(notes, "s");
    EXPECT_FALSE(XRSystem::IsRunning());
    EXPECT_TRUE(GameHarness::IsApplicationQuitting());
}

TEST_F(GameHarnessTest, ChoosesRuntimeRateAndInputMode) {
    StartHarness(90.0f);
    EXPECT_EQ(GameHarness::Instance()->GlobalInputMode(), InputMode::VR);
    EXPECT_EQ(Time::FixedDeltaTime(), 1.0f / 90.0f);

    RestartWith(R"({"OverrideFramerate": {"Enabled": true, "Framerate": 80}, "TrackingSpace": "Stationary"})");
    EXPECT_EQ(Time::FixedDeltaTime(), 1.0f / 79.999f);
    // The override changes the length of the steps but not the display's target.
    EXPECT_EQ(GameHarness::DisplayFPSTarget(), 72.0f);
    EXPECT_EQ(GameHarness::Instance()->TrackingOriginMode(), TrackingOriginModeFlags::Device);

    RestartWith(R"({"RuntimePreference": 1, "InputMode": 1})");
    EXPECT_FALSE(XRSystem::IsRunning());
    EXPECT_EQ(GameHarness::DisplayFPSTarget(), 60.0f);
    // Without a running XR system the VR mode asked for cannot be used, so the harness falls back
    // to Desktop with a warning.
    EXPECT_EQ(GameHarness::Instance()->GlobalInputMode(), InputMode::Desktop);
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("Cannot use VR input mode")));
}

TEST_F(GameHarnessTest, FallsBackToTheDesktopWithoutAHeadset) {
    XRManager::Get().SetLoaders({});
    Instantiate(Assets::Load<GameObject>("Assets/Core/Harness/Harness"));
    EXPECT_EQ(GameHarness::Instance()->Runtime(), RuntimeType::Desktop);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("(XRSystem) Could not initialize any XR loaders."));
}

TEST_F(GameHarnessTest, BadSettingsKeepTheirDefaults) {
    const struct {
        std::string Json;
        size_t Errors;
        bool SkipsIntro;
    } cases[] = {
        {R"({"SkipPreIntro": true, "TimeScaleOption": )", 1, false},
        {R"({"TimeScaleOption": 7, "SkipPreIntro": true, "Unknown": 1})", 1, true},
        {R"({"OverrideFramerate": {"Enabled": true, "Framerate": 75}})", 1, false},
        {R"({"OverrideFramerate": {"Enabled": false, "Framerate": 0}})", 0, false},
        // Beyond a megabyte, which no settings file needs, it is neither read nor echoed into the log.
        {fmt::format(R"({{"SkipPreIntro": true, "Padding": "{}"}})", std::string(size_t{2} << 20, ' ')), 1, false}};
    for (const auto& [json, errors, skipsIntro] : cases) {
        // Shortened, because one of the texts is two megabytes long.
        SCOPED_TRACE(json.substr(0, 80));
        RestartWith(json);
        EXPECT_THAT(log.Take(LogLevel::Info), ::testing::Each(::testing::SizeIs(::testing::Lt(size_t{1} << 16))));
        EXPECT_EQ(log.TakeErrors().size(), errors);
        EXPECT_EQ(VessenCoreSettings::Get().SkipPreIntro, skipsIntro);
        EXPECT_EQ(VessenCoreSettings::Get().TimeScaleOption, TimeScaleOptions::Normal);
        EXPECT_EQ(Time::FixedDeltaTime(), 1.0f / 72.0f);
        // The file has to stay as its owner wrote it, so that a mistake can be corrected and is
        // not replaced by defaults.
        EXPECT_EQ(Files::Read(config.DataFolder / "Settings/VessenCoreSettings.json"), json);
    }
}

}
}
