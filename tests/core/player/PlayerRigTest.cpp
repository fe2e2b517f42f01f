/*
 * Records simulated head and hand input, replays it on a second rig and compares poses and button
 * edges; further cases cover a refused pose, a recording of another rate and the saved player
 * pose. Tests set Body(), directly or in a callback that Record runs per step, and pass the
 * recording to Replay. A replay loops, so tests that compare it step by step first call
 * StepToLoopStart to get in phase with it.
 */
#include "core/clock/LoopingManager.h"
#include "core/player/XRRigInputState.h"
#include "core/serialization/JsonUtils.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

class PlayerRigTest : public RigTest {
protected:
    /// Notes each edge of the four buttons as "+1", "-1" and so on.
    void Listen(RigInputState& input) {
        const std::pair<Signal<>*, const char*> edges[] = {
            {&input.OnButton1Press, "+1"},   {&input.OnButton1Release, "-1"}, {&input.OnButton2Press, "+2"},
            {&input.OnButton2Release, "-2"}, {&input.OnButton3Press, "+3"},   {&input.OnButton3Release, "-3"},
            {&input.OnButton4Press, "+4"},   {&input.OnButton4Release, "-4"}};
        for (const auto& [signal, name] : edges)
            subscriptions.emplace_back(signal->Subscribe([this, name = name] { heard += name; }));
    }

    void StepToLoopStart(const PlayerRig& replay) {
        // Steps once before looking, so a replay that already stands on frame 0 goes round to its
        // next start instead of ending the wait at once.
        Step();
        StepUntil([&] { return replay.Input->Playback->CurrentFrame() == 0; });
    }

    std::string heard;
    // Declared after heard and so destroyed before it, which leaves no listener that could append
    // to a dead string.
    std::vector<ScopedSubscription> subscriptions;
};

TEST_F(PlayerRigTest, AStoredRecordingReplaysInPhaseAndHoldsItsLastFrame) {
    Rig().XRInput()->HeightOffset = 0.25f;
    std::vector<Vector3> path;
    const auto recording = Record(100, [&](int step) {
        Body().Right.Pose.Position.x = 0.003f * static_cast<float>(step);
        path.push_back(Body().Right.Pose.Position + Axis::Up * 0.25f);
    });
    // Set back before the replay, so the 0.25 included in path can only come from the offset
    // stored in the recording.
    Rig().XRInput()->HeightOffset = 0.0f;

    const std::string json = JsonUtils::ToJson(recording);
    // Each search starts at the place of the last match, so the members must not only be present
    // but stand in this order.
    size_t place = 0;
    for (const char* member : {"$type", "LeftHandRecording", "RightHandRecording", "HeadRecording", "StartingTransform",
                               "HeightOffset", "StartingFrame", "RecordedFrameCount\":100", "Globals", "IsAuthored"})
        ASSERT_NE(place = json.find(member, place), json.npos) << member;

    const Ref<PlayerRig> replay = Replay(*JsonUtils::FromJson<std::shared_ptr<IRigInputRecording>>(json));
    StepToLoopStart(*replay);
    // The 100 recorded frames play in a loop of 144, which leaves 44 steps of padding; the next
    // loop starts 144 steps after the recording did.
    EXPECT_EQ(LoopingManager::CurrentFrame(ClockType::Global), recording->StartingFrame + 144);
    // Goes through two loops: step 120 lies in the padding and must show the last pose of path,
    // while step 150 is 6 steps into the second loop and must show path[6].
    for (size_t step = 0; step < 2 * 144; ++step, Step())
        ASSERT_EQ(replay->RightHand->GetTransform().Position(), path.at(std::min(step % 144, path.size() - 1))) << step;
    // From a loop start, 122 steps are 22 past the 100 recorded ones, and 22 of the 44 padding
    // steps make 0.5.
    Step(122);
    EXPECT_EQ(replay->Input->Playback->CurrentPaddingProgress(), 0.5f);
}

TEST_F(PlayerRigTest, SavedHandednessSwapsTheButtonsAndGoesIntoRecordings) {
    Store().PutGlobal(RealPlayer::LeftHandedKey, true);
    Save();
    Restart();
    Step(3);
    EXPECT_EQ(Rig().MainHand(), Rig().LeftHand);

    const auto press = [&](int step) {
        Body().Right.Primary = step == 1;
        Body().Left.Secondary = step == 2 || step == 3;
    };
    const Ref<PlayerRig> replay = Replay(*Record(6, press));
    // The live rig changes hands before the replay is heard, so the replay has to follow the
    // handedness stored in the recording.
    Rig().XRInput()->SetHandedness(false);
    StepToLoopStart(*replay);
    Listen(*replay->Input);
    Step(6);
    // With the left hand as main hand, the right primary sounds as button 1 and the left secondary
    // as button 4; the latter is held for two steps but gives one press and one release.
    EXPECT_EQ(heard, "+1-1+4-4");
    subscriptions.clear();
}

TEST_F(PlayerRigTest, AMirroredReplayExchangesAndReflectsTheHands) {
    Body().Head.Position.z = 0.5f;
    Body().Right.Pose = {{0.3f, 1.2f, 0.6f}, Euler(0.0f, 30.0f, 0.0f)};
    Body().Right.Grip = 1.0f;
    const Ref<PlayerRig> mirror = Replay(*Record(2), {.Mirrored = true, .ClampInputFrames = true});
    Step(3);
    EXPECT_VECTOR_NEAR(mirror->Head->GetTransform().Position(), Vector3(0.0f, 1.6f, -0.5f), 1e-5f);
    // The mirror is the plane z = 0: the right hand's pose goes to the left hand, x and y stay,
    // and z changes from 0.6 to -0.6.
    EXPECT_VECTOR_NEAR(mirror->LeftHand->GetTransform().Position(), Vector3(0.3f, 1.2f, -0.6f), 1e-5f);
    // Reflecting the direction of a yaw of 30 degrees in that plane turns it to 180 - 30 = 150
    // degrees.
    EXPECT_VECTOR_NEAR(mirror->LeftHand->GetTransform().Forward(), Euler(0.0f, 150.0f, 0.0f) * Axis::Forward, 1e-5f);
    EXPECT_TRUE(Left(*mirror).HoldButtonPressed());
    EXPECT_FALSE(Right(*mirror).HoldButtonPressed());
}

TEST_F(PlayerRigTest, AWildPoseIsRefusedAndTheRestOfItApplied) {
    const Vector3 before = Rig().RightHand->GetTransform().Position();
    Body().Right.Pose = {{2e6f, 0.0f, 0.0f}, Euler(0.0f, 90.0f, 0.0f)};
    Step();
    // Only the position is refused: the hand stays where it was, while the yaw of 90 degrees from
    // the same pose still turns its forward to the right.
    EXPECT_EQ(Rig().RightHand->GetTransform().Position(), before);
    EXPECT_VECTOR_NEAR(Rig().RightHand->GetTransform().Forward(), Axis::Right, 1e-5f);
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("returned a position that was out of bounds")));
}

TEST_F(PlayerRigTest, ARecordingOfAnotherRateIsReportedAndStillPlayed) {
    const auto recording = Record(2);
    // Changes only the stored rate and not the frames, so the recording disagrees with the running
    // game but can still be played.
    recording->Globals.FixedTimeStep = 1.0f / 90.0f;
    EXPECT_TRUE(Replay(*recording)->Input->Playback);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("must be played with the same timestep")));
}

TEST_F(PlayerRigTest, ThePlayerIsBackWhereTheGameWasSaved) {
    Rig().GetTransform().SetPose({1.0f, 2.0f, 3.0f}, Euler(0.0f, 90.0f, 0.0f));
    Save();
    Restart();
    Step();
    // The rig was saved at height 2 and the head is 1.6 above it, which makes 3.6; the head is
    // straight above the rig, so the yaw does not shift it.
    EXPECT_VECTOR_NEAR(Rig().Head->GetTransform().Position(), Vector3(1.0f, 3.6f, 3.0f), 1e-5f);
    EXPECT_VECTOR_NEAR(Rig().GetTransform().Forward(), Axis::Right, 1e-5f);
}

}
}
