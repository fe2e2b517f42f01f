#include "game/story/TutorialPuzzles.h"
#include "core/assistants/CloningTool.h"
#include "core/clock/LoopingManager.h"
#include "core/harness/GameHarness.h"
#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/clock/ClockArm.h"
#include "game/presentation/RunningHubTest.h"
#include "game/story/Tutorial.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "kappel/hands/KVRHand.h"

namespace vessen::inline tests {
namespace {

constexpr Vector3 OnTheRug{4.3f, 0.0f, 5.3f}, BesideTheRug{3.0f, 0.0f, 4.6f};
constexpr float WallZ = 6.6f;

/// The hub's own nursery, in a game played from its beginning.
class TutorialPuzzlesTest : public RunningHubTest {
protected:
    TutorialPuzzlesTest() : RunningHubTest(Closed{}) {
        WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": true, "SkipPreIntro": true})");
        Open();
    }

    /// The opening forbids saving until its very end; these save in the middle of it.
    void SaveAndRestart() {
        SaveManager::Instance()->SetNoSaving(false);
        RunningHubTest::SaveAndRestart();
    }

    static TutorialPuzzle1& Pedestal() { return *Find<TutorialPuzzle1>("Nursery/ClockPuzzle"); }
    static TutorialPuzzle2& FloodGates() { return *Find<TutorialPuzzle2>("Nursery/FloodGates"); }
    static TutorialPuzzle1_DoorLever& DoorLever() {
        return *Find<TutorialPuzzle1_DoorLever>("Nursery/ClockPuzzle/DoorLever");
    }
    static CloningTool& Tool() { return *RealPlayer::Instance()->GetComponent<CloningTool>(); }
    static KVRLever& GateLever(int number) {
        return *Find<KVRLever>(fmt::format("Nursery/FloodGates/Gate{}/Lever", number));
    }
    static int Progress(int period) { return LoopingManager::Instance().ProgressWithinPeriod(period, 0); }

    void StandAt(const Vector3& place) {
        TeleportTool::Instance()->TeleportImmediately({.Position = place, .Orientation = 0.0f});
        Step(2);
    }
    void StepToProgress(int frame) {
        const int period = Pedestal().RecordingPeriod();
        StepUntil([&] { return Progress(period) == frame; }, period + 1);
    }
    /// Holds each lever at its value for a few steps, as a hand would.
    void Hold(std::array<float, 3> values, int steps = 4) {
        for (int step = 0; step < steps; ++step) {
            for (int gate = 0; gate < 3; ++gate)
                GateLever(gate + 1).SetValue(values[gate]);
            Step();
        }
    }
    void RecordClone(int frames) {
        Tool().EnableCloning = true;
        Tool().StartRecording();
        Step(frames);
        Tool().CompleteRecording();
        StepUntil([] { return !Tool().IsRecording(); });
        Step(2);
    }
};

TEST_F(TutorialPuzzlesTest, ThePedestalChimesBeforeItsTurnAndRecordsThePlayerMirroredBehindTheWall) {
    TutorialPuzzle1& pedestal = Pedestal();
    EXPECT_FALSE(Tool().EnableCloning) << "no free cloning before the gloves";
    ASSERT_EQ(pedestal.RecordingPeriod(), 1152) << "8 measures at 72 Hz";
    EXPECT_EQ(pedestal.ChimeFrame(), 1044);

    StandAt(OnTheRug);
    EXPECT_TRUE(pedestal.PlayerInRecordingArea());
    StepToProgress(1043);
    EXPECT_FALSE(pedestal.ChimeStarted());
    Step();
    EXPECT_TRUE(pedestal.ChimeStarted());
    StepToProgress(1151);
    EXPECT_FALSE(Tool().IsRecording());
    Step();
    ASSERT_TRUE(Tool().IsRecording()) << "the turn starts the recording";
    EXPECT_FALSE(Tool().EnableCloning) << "cloning is only lent for the turn";
    EXPECT_FALSE(pedestal.ChimeStarted());
    Wait(1.0f);
    EXPECT_GT(pedestal.PedestalGlow(), 0.3f);

    const float playerZ = RealPlayer::Instance()->Rig->GetTransform().Position().z;
    StepUntil([] { return !Assistant::AllAssistants().empty(); }, 72 * 6);
    ASSERT_EQ(Assistant::AllAssistants().size(), 1u);
    const Assistant& clone = *Assistant::AllAssistants().front();
    EXPECT_NEAR(clone.GetTransform().Position().z, 2.0f * WallZ - playerZ, 0.01f);
    EXPECT_TRUE(clone.Playback() != nullptr);
    Wait(4.0f);
    EXPECT_LT(pedestal.PedestalGlow(), 0.3f) << "the glow goes when the recording ends";
}

TEST_F(TutorialPuzzlesTest, APlayerWhoLeavesBetweenChimeAndTurnIsNotRecorded) {
    StandAt(OnTheRug);
    StepToProgress(Pedestal().ChimeFrame() + 1);
    EXPECT_TRUE(Pedestal().ChimeStarted());
    StandAt(BesideTheRug);
    EXPECT_FALSE(Pedestal().PlayerInRecordingArea());
    StepToProgress(1);
    EXPECT_FALSE(Tool().IsRecording());
    EXPECT_FALSE(Pedestal().ChimeStarted());

    StepToProgress(Pedestal().ChimeFrame() + 1);
    EXPECT_FALSE(Pedestal().ChimeStarted()) << "no chime for a player who is not there";
}

TEST_F(TutorialPuzzlesTest, OnlyTheNewestCloneSurvivesUntilTheGateOpens) {
    StandAt(BesideTheRug);
    RecordClone(30);
    RecordClone(30);
    ASSERT_EQ(Assistant::AllAssistants().size(), 1u);
    const int newest = Assistant::AllAssistants().front()->Identity();
    RecordClone(30);
    ASSERT_EQ(Assistant::AllAssistants().size(), 1u);
    EXPECT_GT(Assistant::AllAssistants().front()->Identity(), newest);

    Find<KVRLever>("Nursery/ClockPuzzle/DoorLever/Lever")->SetValue(1.0f);
    Step(3);
    ASSERT_TRUE(DoorLever().IsOpened());
    EXPECT_FALSE(Pedestal().ClockCloningActive);
    RecordClone(30);
    RecordClone(30);
    EXPECT_EQ(Assistant::AllAssistants().size(), 3u) << "the second puzzle needs more than one";
}

TEST_F(TutorialPuzzlesTest, TheDoorLeverCancelsARecordingOpensTheGateForGoodAndStopsThePedestal) {
    bool solved = false;
    const ScopedSubscription listening = DoorLever().OnSolve.Subscribe([&] { solved = true; });
    Tool().EnableCloning = true;
    Tool().StartRecording();
    Step(10);
    std::vector<bool> ends;
    const ScopedSubscription stops =
        Tool().OnStopRecording.Subscribe([&](bool completed) { ends.push_back(completed); });
    Find<KVRLever>("Nursery/ClockPuzzle/DoorLever/Lever")->SetValue(1.0f);
    Step(3);
    EXPECT_TRUE(solved);
    EXPECT_THAT(ends, ElementsAre(false)) << "cancelled, not completed";
    EXPECT_FALSE(Tool().IsRecording());
    EXPECT_FALSE(Pedestal().ClockCloningActive);
    EXPECT_FALSE(DoorLever().TeleportObstacle->IsActiveSelf());
    Wait(3.0f);
    const float lowered = Find<Transform>("Nursery/ClockPuzzle/Wall/Gate/Door")->LocalPosition().y;
    EXPECT_LT(lowered, -2.0f);

    SaveAndRestart();
    EXPECT_TRUE(DoorLever().IsOpened());
    Step(2);
    EXPECT_NEAR(Find<Transform>("Nursery/ClockPuzzle/Wall/Gate/Door")->LocalPosition().y, lowered, 0.01f);
    EXPECT_FALSE(DoorLever().TeleportObstacle->IsActiveSelf());
    EXPECT_FALSE(Pedestal().ClockCloningActive);
}

TEST_F(TutorialPuzzlesTest, TheGlovesAreHintedAtTakenAndTaughtOnceTheGateIsOpen) {
    const TutorialPuzzle1_Gloves& lesson = *Find<TutorialPuzzle1_Gloves>("Nursery/ClockPuzzle/GlovesLesson");
    const Ref<KVRInteractableItem> gloves = lesson.Gloves;
    const Ref<GameObject> hint = lesson.GloveGrabHelpBubble->GetGameObject();
    Wait(25.0f);
    EXPECT_FALSE(hint->IsActiveSelf()) << "not before the gate is open";
    Find<KVRLever>("Nursery/ClockPuzzle/DoorLever/Lever")->SetValue(1.0f);
    Step(3);
    Wait(19.5f);
    EXPECT_FALSE(hint->IsActiveSelf());
    Wait(1.0f);
    EXPECT_TRUE(hint->IsActiveSelf());

    RealPlayer::Instance()->Rig->RightHand->GetComponent<KVRHand>()->BeginInteraction(*gloves);
    Step(2);
    EXPECT_FALSE(gloves);
    EXPECT_TRUE(Tool().EnableCloning);
    Wait(1.0f);
    EXPECT_FALSE(hint) << "the hint goes with the gloves";
    const EnableControlsInfo& controls =
        *RealPlayer::Instance()->Rig->OffHand()->GetComponentInChildren<EnableControlsInfo>(Inactive::Include);
    EXPECT_FALSE(controls.IsHighlightOn());
    Wait(1.1f);
    EXPECT_TRUE(controls.IsHighlightOn()) << "the clone button, 2 s after";
    Tool().StartRecording();
    Step(2);
    EXPECT_FALSE(controls.IsHighlightOn());
    Tool().CompleteRecording();
    Wait(4.5f);
    EXPECT_TRUE(controls.IsHighlightOn()) << "the delete button, beside the new clone's hint";
    EXPECT_TRUE(lesson.IsFinished());
}

TEST_F(TutorialPuzzlesTest, TheFloodGatesCountOnlyInOrder) {
    const TutorialPuzzle2& puzzle = FloodGates();
    struct Case {
        std::array<float, 3> levers;
        float target;
    };
    for (const auto& [levers, target] : std::vector<Case>{{{0, 0, 0}, puzzle.Flow_Minimum},
                                                          {{0, 0, 1}, puzzle.Flow_Minimum},
                                                          {{0, 1, 1}, puzzle.Flow_Minimum},
                                                          {{1, 0, 1}, puzzle.Flow_FloodGate1},
                                                          {{1, 1, 0}, puzzle.Flow_FloodGate2},
                                                          {{1, 0.5f, 0}, puzzle.Flow_FloodGate1}}) {
        Hold(levers);
        EXPECT_EQ(puzzle.FlowTarget(), target) << levers[0] << levers[1] << levers[2];
        EXPECT_FALSE(puzzle.IsLocked());
    }
}

TEST_F(TutorialPuzzlesTest, AllThreeClosedLockTheGatesAndTheWaterRunsOutToTheEnd) {
    TutorialPuzzle2& puzzle = FloodGates();
    Hold({1, 1, 1});
    ASSERT_TRUE(puzzle.IsLocked());
    Hold({0, 0, 0}, 72);
    EXPECT_TRUE(puzzle.IsLocked()) << "whatever the levers do";
    for (int gate = 1; gate <= 3; ++gate) {
        const auto& flood = *Find<TutorialPuzzle2_FloodGate>(fmt::format("Nursery/FloodGates/Gate{}/Sluice", gate));
        EXPECT_TRUE(flood.Locked);
        EXPECT_EQ(flood.CloseAmount.CurrentValue, 1.0f);
    }
    Wait(10.0f);
    // The water through, the window timeline has brought the day.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    EXPECT_NEAR(puzzle.FlowTarget(), 2.0f, 1e-4f);
    EXPECT_NEAR(puzzle.FlowPosition.CurrentValue, 2.0f, 0.05f);
    EXPECT_NEAR(Find<Renderer>("Nursery/FloodGates/FinalPipe")->Properties().GetFloat("_Distance"), 1.0f, 0.05f);

    SaveAndRestart();
    Step(2);
    EXPECT_TRUE(FloodGates().IsLocked()) << "the gates keep Locked, and the water stays run through";
    EXPECT_NEAR(FloodGates().FlowPosition.CurrentValue, 2.0f, 0.05f);
}

class OpenWindowsTest : public TutorialPuzzlesTest {
protected:
    Ref<FixedUpdatePlayableDirector> Windows() {
        LoadObjects(R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                       {"name": "Windows", "components": {"FixedUpdatePlayableDirector": {},
                        "PlayableDirector": {"WrapMode": "Hold", "Timeline": {"$type": "Timeline", "Duration": 2}}}})",
                    "InitTestScene");
        Step();
        FloodGates().OpenWindowsTimeline = Find<FixedUpdatePlayableDirector>("Windows");
        return FloodGates().OpenWindowsTimeline;
    }
};

TEST_F(OpenWindowsTest, TheWindowsOpenOnceWhenTheWaterIsThrough) {
    const Ref<FixedUpdatePlayableDirector> windows = Windows();
    Hold({1, 1, 1});
    const float locked = GameHarness::FixedTime();
    StepUntil([&] { return windows->State() == PlayState::Playing; }, 72 * 12);
    EXPECT_GE(FloodGates().FlowTarget(), 1.999f);
    EXPECT_NEAR(GameHarness::FixedTime() - locked, 8.0f, 0.1f) << "at the end of the final animation";
    Wait(3.0f);
    EXPECT_EQ(windows->State(), PlayState::Playing) << "it holds at its end";
    windows->Stop();
    Wait(1.0f);
    EXPECT_EQ(windows->State(), PlayState::Paused) << "and is not started again";
}

TEST_F(OpenWindowsTest, TheWindowsNeverOpenForATutorialThatIsOver) {
    const Ref<FixedUpdatePlayableDirector> windows = Windows();
    MarkTutorialComplete();
    Hold({1, 1, 1});
    Wait(10.0f);
    EXPECT_GE(FloodGates().FlowTarget(), 1.999f);
    EXPECT_EQ(windows->State(), PlayState::Paused);
}

TEST_F(TutorialPuzzlesTest, AFinishedTutorialLeavesThePedestalOutAndCloningFree) {
    MarkTutorialComplete();
    SaveAndRestart();
    EXPECT_FALSE(FindObjectOfType<TutorialPuzzle1>());
    EXPECT_TRUE(Tool().EnableCloning);
    EXPECT_TRUE(Find<TutorialPuzzle1_Gloves>("Nursery/ClockPuzzle/GlovesLesson")->IsFinished());
}

TEST_F(TutorialPuzzlesTest, ThePedestalStepsTheHandsOnceEveryHalfMeasure) {
    const TutorialPuzzle1& pedestal = Pedestal();
    const Transform& hand = *Find<Transform>("ClockFace/Dial/Hand");
    StepToProgress(37);
    const float before = pedestal.ClockHandRotation.TargetValue;
    Step(70);
    EXPECT_EQ(pedestal.ClockHandRotation.TargetValue, before);
    Step();
    EXPECT_NEAR(pedestal.ClockHandRotation.TargetValue - before, 22.5f, 1e-3f);
    Wait(1.0f);
    // The hub's hand is marked Reverse, so that it goes clockwise.
    EXPECT_NEAR(DeltaAngle(hand.LocalEulerAngles().z, -pedestal.ClockHandRotation.CurrentValue), 0.0f, 0.01f);
}

TEST_F(TutorialPuzzlesTest, AFreeClockHandTurnsWithGameTimeAlone) {
    struct Case {
        bool reverse;
        float rotationsPerSecond;
    };
    const std::vector<Case> cases{{false, 1.0f}, {true, 1.0f}, {false, 0.05f}};
    std::string objects = R"({"name": "Light", "components": {"SceneLightingDataStore": {}}},
                             {"name": "Still", "components": {"ClockArm": {}}})";
    for (size_t i = 0; i < cases.size(); ++i)
        objects += fmt::format(R"(, {{"name": "Arm{}", "rotation": [10, 20, 0], "components": {{"ClockArm": {{
                                   "SmoothRotation": true, "Reverse": {}, "RotationsPerSecond": {}}}}}}})",
                               i, cases[i].reverse, cases[i].rotationsPerSecond);
    LoadObjects(objects);
    Step(7);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Transform& arm = *Find<Transform>(fmt::format("Arm{}", i));
        const float expected =
            (cases[i].reverse ? 1.0f : -1.0f) * 360.0f * cases[i].rotationsPerSecond * GameHarness::FixedTime();
        EXPECT_NEAR(DeltaAngle(arm.LocalEulerAngles().z, expected), 0.0f, 0.05f) << i;
        EXPECT_NEAR(arm.LocalEulerAngles().y, 20.0f, 0.01f);
    }
    EXPECT_FALSE(Find<ClockArm>("Still")->IsEnabled()) << "a hand without smooth rotation turns only when turned";
}

}
}
