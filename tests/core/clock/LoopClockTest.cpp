/*
 * Checks the clocks that keep loops in phase: how long a measure and a loop are, how phases are
 * computed, and how the global and the platform clock are saved and restored apart from each
 * other. Clones take their pose from such a clock, so a restored frame must show at once in a
 * clone's hand.
 */
#include "core/assistants/AssistantManagement.h"
#include "core/clock/LoopingManager.h"
#include "core/clock/PlatformTime.h"
#include "core/harness/VessenSystemScheduler.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

using LoopClockTest = RigTest;

TEST_F(LoopClockTest, LoopsAreAPowerOfTwoMeasuresOfWholeBeats) {
    // The values fit four beats of half a second, each rounded to whole frames with ties to even:
    // 75 / 2 = 37.5 gives 38 and so 152, and 77 / 2 = 38.5 gives 38 as well.
    for (const auto& [rate, frames] : {std::pair(72.0f, 144), {75.0f, 152}, {77.0f, 152}, {79.999f, 160}, {90.0f, 180}})
        EXPECT_EQ(LoopingManager::FramesPerMeasureAtFPS(rate), frames) << rate;

    const LoopingManager& clock = LoopingManager::Instance();
    // At 144 frames a measure, 300 frames need three measures, which become four, or 576. A
    // minimum of three measures is likewise raised to four.
    for (const auto& [frames, minimum, length] :
         {std::array{0, 0, 144}, {144, 1, 144}, {145, 1, 288}, {300, 0, 576}, {600, 0, 1152}, {100, 3, 576}})
        EXPECT_EQ(clock.LoopLength(frames, minimum), length) << frames;
    // The span of 300 loops over 576, and 1000 - 576 = 424. A negative start wraps upwards: -5 +
    // 144 = 139.
    EXPECT_EQ(clock.LoopForSpan(1000, 300, 0).PlayOffset, 424);
    EXPECT_EQ(clock.LoopForSpan(-5, 10, 0).PlayOffset, 139);
    EXPECT_EQ(clock.GetFrameFromMeasurePercentage(0.5f), 71);
    EXPECT_THROW(clock.LoopLength(1, INT32_MAX), Error);
}

TEST_F(LoopClockTest, PhasesFollowAClockThatRunsEvenWhileDisabled) {
    LoopingManager& clock = LoopingManager::Instance();
    clock.SetEnabled(false);
    const auto stepTo = [&](int frame) { Step(frame - LoopingManager::CurrentFrame(ClockType::Global)); };
    const LoopTiming timing{8, 2};
    stepTo(5);
    // At frame 5 this is the remainder of 5 minus the phase, which keeps its sign: 5 - 10 gives
    // -5. A period of 0 divides nothing and yields the plain difference, 3.
    for (const auto& [period, phase, progress] : {std::array{8, 10, -5}, {3, 0, 2}, {-3, 0, 2}, {0, 2, 3}, {-1, 0, 0}})
        EXPECT_EQ(clock.ProgressWithinPeriod(period, phase), progress) << period;
    stepTo(10);
    EXPECT_EQ(timing.StartOfNextPeriod(ClockType::Global), 10);
    stepTo(11);
    EXPECT_EQ(timing.StartOfNextPeriod(ClockType::Global), 18);
    stepTo(143);
    EXPECT_EQ(clock.GetMeasureProgress(), 1.0f);
    stepTo(144);
    EXPECT_EQ(clock.GetMeasureProgress(), 0.0f);
}

TEST_F(LoopClockTest, EachClockResumesAtItsOwnSavedFrameAndPosesItsClonesAtOnce) {
    EXPECT_THROW(LoopingManager::CurrentFrame(ClockType::Platform), Error);
    Step(20);
    LoadObjects(R"({"name": "RoomClock", "components": {"PlatformTime": {}}})", "Room");
    EXPECT_EQ(LoopingManager::ClockForObject(*Find("RoomClock")), ClockType::Platform);
    EXPECT_EQ(LoopingManager::ClockForObject(*Find("Player")), ClockType::Global);
    const auto recording = Record(
        60, [&](int step) { Body().Right.Pose.Position.x = 0.01f * static_cast<float>(step); }, ClockType::Platform);
    // The 60 recorded frames and these 114 make 174, which is 30 past a measure of 144. The hand
    // was recorded at 0.01 per step, hence the 0.3 expected after the restart.
    Step(144 - 30);
    // The clocks as the save gathers them; its files are written by the restart.
    SaveManager::Instance()->RequestSave();
    Step();
    const int global = LoopingManager::CurrentFrame(ClockType::Global),
              room = LoopingManager::CurrentFrame(ClockType::Platform);
    EXPECT_NE(global, room);
    EXPECT_THROW(LoopingManager::CurrentFrame(static_cast<ClockType>(2)), Error) << "a clock type that is neither";

    Restart();
    AssistantManagement::LoadAssistantIntoScene({.Recording = recording}, {.Clock = ClockType::Platform});
    Vector3 restoredHand;
    // Reads the hand before gameplay input of the first step, so a clone posed only later in that
    // step would fail.
    VessenSystemScheduler::ScheduleSystem(&Rig(), SystemExecutionTimeslot::PreGameplayInput, [&] {
        restoredHand = Assistant::AllAssistants().at(0)->Rig().RightHand->GetTransform().LocalPosition();
    });
    Step();
    EXPECT_EQ(LoopingManager::CurrentFrame(ClockType::Global), global);
    EXPECT_EQ(LoopingManager::CurrentFrame(ClockType::Platform), room);
    EXPECT_NEAR(restoredHand.x, 0.3f, 1e-4f);
}

TEST_F(LoopClockTest, ASavedFrameWhereTheClockWouldOverflowIsRefused) {
    LoadObjects(R"({"name": "RoomClock", "components": {"PlatformTime": {}}})", "Room");
    Step(20);
    Save();
    const Path file = SaveState::GetSaveFilePath();
    for (const std::string_view frame : {"2147483647", "-5"}) {
        SCOPED_TRACE(frame);
        Value saved = Value::Parse(Files::Read(file));
        // Changes the saved frame of both clocks, which is why two errors are expected. Each clock
        // must then run from near 0 and not from the refused number.
        for (Value::Member& member : saved.AsMap())
            if (member.Name.ends_with("/CurrentFrame"))
                member.Content = Value(std::string(frame));
        Files::WriteSafely(file, saved.ToJson(Value::Style::Indented));
        Restart();
        Step(2);
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("lies outside")).Times(2));
        for (const ClockType clock : {ClockType::Global, ClockType::Platform})
            EXPECT_THAT(LoopingManager::CurrentFrame(clock), AllOf(testing::Ge(0), testing::Lt(100)));
    }
}

}
}
