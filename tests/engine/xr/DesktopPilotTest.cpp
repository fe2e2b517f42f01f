#include "engine/xr/DesktopPilot.h"
#include "engine/xr/SimulatedHeadset.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class DesktopPilotTest : public ::testing::Test {
protected:
    static constexpr float StepSeconds = 1.0f / 72.0f;

    /// Whatever is asked, the body keeps to what a person can do.
    void Run(float seconds) {
        for (int i = 0; i < RoundToInt(seconds / StepSeconds); ++i) {
            const Vector3 before = body.Right.Pose.Position;
            pilot.Step(
                body, input, world ? world : [this](const TrackedPose& head) { return SightOfTarget(head); },
                StepSeconds);
            input.Mouse.Delta = input.Mouse.Scroll = {};
            velocity = (body.Right.Pose.Position - before) / StepSeconds;
            ASSERT_LT(Length(velocity), 6.0f);
            ASSERT_LT(Distance(body.Right.Pose.Position, body.Head.Position), 0.9f);
            // The feet keep to the play space; only a lean takes the head past its edge.
            ASSERT_LE(std::max(std::abs(body.Head.Position.x), std::abs(body.Head.Position.z)),
                      1.5f + PilotArm::MaxReach - PilotArm::Length);
        }
    }

    /// The dot is on the target, wherever the head looks.
    Sight SightOfTarget(const TrackedPose& head) const {
        const auto distance = target ? std::optional(Distance(*target, head.Position)) : std::nullopt;
        return {.Surface = distance, .CanMove = targetMoves, .Hinge = hinge, .Mark = distance, .Panel = panel};
    }

    void Tap(Key key) {
        for (const bool down : {true, false}) {
            input.Keys.Set(key, down);
            Run(StepSeconds);
        }
    }

    void Click(bool down) { input.Mouse.Buttons.Set(MouseButton::Left, down); }

    /// Clicks once, and gives the right hand up to so many steps to close.
    void ClickAndWaitForGrip(int steps) {
        Click(true);
        Run(StepSeconds);
        Click(false);
        for (int i = 0; i < steps && body.Right.Grip == 0.0f; ++i)
            Run(StepSeconds);
    }

    /// Looks down by so many pixels, at something so far away.
    void LookAt(float pixels, float distance) {
        input.Mouse.Delta.y = -pixels;
        Run(0.5f);
        target = body.Head.Position + body.Head.Rotation * Axis::Forward * distance;
    }

    DesktopPilot pilot;
    /// What lies along each line of sight, where a test needs more than the target.
    DesktopPilot::Sighting world;
    SimulatedBody body;
    DesktopState input;
    std::optional<Vector3> target;
    bool targetMoves = true;  ///< it is a thing, not scenery
    std::optional<Ray> hinge;
    std::optional<float> panel;
    Vector3 velocity;
};

TEST_F(DesktopPilotTest, RestingHandsPointAtTheDotOnAPanelHoweverFar) {
    for (const float distance : {0.7f, 1.4f, 3.5f}) {
        panel = distance;
        LookAt(40.0f, distance);
        for (const SimulatedController* hand : {&body.Left, &body.Right}) {
            const Vector3 toDot = *target - hand->Pose.Position;
            const Vector3 pointed = hand->Pose.Rotation * Axis::Forward * Length(toDot);
            EXPECT_VECTOR_NEAR(hand->Pose.Position + pointed, *target, 0.01f) << distance;
        }
        target.reset();
    }
}

TEST_F(DesktopPilotTest, TheOtherHandRestsInACornerOfTheViewWhereAHintOverItLeavesTheMiddleClear) {
    /// Degrees to the side and up or down from the line of sight, and in all.
    const auto degreesOff = [&](const Vector3& point) {
        const Vector3 seen = Inverse(body.Head.Rotation) * (point - body.Head.Position);
        return Vector3(std::atan2(std::abs(seen.x), seen.z) * RadToDeg, std::atan2(std::abs(seen.y), seen.z) * RadToDeg,
                       Angle(seen, Axis::Forward));
    };
    for (const bool switched : {false, true}) {
        if (switched)
            Tap(Key::Tab);
        Run(1.0f);
        const SimulatedController& other = pilot.IsLeftHandActive() ? body.Right : body.Left;
        // In the picture, which is 70 degrees high and wider than that.
        const Vector3 hand = degreesOff(other.Pose.Position);
        EXPECT_LT(hand.x, 50.0f);
        EXPECT_LT(hand.y, 34.0f);
        EXPECT_GT(degreesOff(other.Pose.Position + Axis::Up * 0.15f).z, 35.0f);
    }
}

TEST_F(DesktopPilotTest, AClickClosesTheHandOnWhatIsLookedAtFromNearbyToTheFloor) {
    for (const float distance : {0.35f, 0.8f, 1.2f, 1.7f}) {
        LookAt(130.0f, distance);
        ClickAndWaitForGrip(50);
        ASSERT_GT(body.Right.Grip, 0.0f);
        EXPECT_VECTOR_NEAR(body.Right.Pose.Position, *target, 0.06f) << distance;
        EXPECT_LT(Length(velocity), 0.7f) << "it would knock the thing away";
        target.reset();
        Run(1.5f);
        EXPECT_EQ(body.Right.Grip, 0.0f);
        EXPECT_NEAR(body.Head.Position.y, SimulatedBody::EyeHeight, 0.01f);
    }
}

TEST_F(DesktopPilotTest, AnEmptyHandClosesInTheAirAtTheDepthThatTheWheelSet) {
    targetMoves = false;
    // Notches of the wheel, how far off the scenery under the dot is, and where the hand closes: on scenery in reach
    // unless the wheel has just set a depth, and else at the depth last set.
    for (const auto& [notches, scenery, closes] : {std::tuple(0.0f, 3.0f, 0.6f),
                                                   {0.0f, 1.7f, 1.67f},
                                                   {-4.0f, 1.7f, 0.36f},
                                                   {7.0f, 3.0f, 0.78f},
                                                   {0.0f, 0.5f, 0.47f}}) {
        LookAt(130.0f, scenery);
        input.Mouse.Scroll.y = notches;
        Run(0.5f);
        const Vector3 ahead = body.Head.Rotation * Axis::Forward, expected = body.Head.Position + ahead * closes;
        ASSERT_TRUE(pilot.ClosingPoint()) << scenery;
        EXPECT_VECTOR_NEAR(*pilot.ClosingPoint(), expected, 0.01f) << scenery;
        ClickAndWaitForGrip(50);
        ASSERT_GT(body.Right.Grip, 0.0f);
        EXPECT_VECTOR_NEAR(body.Right.Pose.Position, expected, 0.03f) << scenery;
        EXPECT_FALSE(pilot.ClosingPoint());
        Run(1.0f);
    }
    // A thing under the dot takes the hand to it, wherever the wheel left the depth.
    targetMoves = true;
    LookAt(0.0f, 1.2f);
    EXPECT_FALSE(pilot.ClosingPoint());
    ClickAndWaitForGrip(80);
    EXPECT_VECTOR_NEAR(body.Right.Pose.Position, *target, 0.06f);
}

TEST_F(DesktopPilotTest, AHandThatSetOutForAHandleClosesOnItAndLeadsItThoughTheGazeHasMovedOn) {
    LookAt(130.0f, 1.2f);
    const Vector3 knob = *target;
    const Ray seenHinge{knob + Axis::Down * 0.3f, Axis::Right};
    hinge = seenHinge;
    Click(true);
    Run(StepSeconds);
    // A slow picture: the drag begins before the hand is there, and the knob leaves the line of sight.
    target.reset();
    hinge.reset();
    input.Mouse.Delta.y = -60.0f;
    for (int i = 0; i < 100 && body.Right.Grip == 0.0f; ++i)
        Run(StepSeconds);
    ASSERT_GT(body.Right.Grip, 0.0f);
    EXPECT_VECTOR_NEAR(body.Right.Pose.Position, knob, 0.07f);

    const Vector3 grip = body.Right.Pose.Position - seenHinge.Origin;
    input.Mouse.Delta.y = -120.0f;
    Run(0.5f);
    const Vector3 pulled = body.Right.Pose.Position - seenHinge.Origin;
    EXPECT_NEAR(Length(pulled), Length(grip), 0.01f);
    EXPECT_LT(pulled.z, grip.z - 0.1f);
}

TEST_F(DesktopPilotTest, AClickClosesTheHandOnWhatTheMouseBroughtTheDotToThoughTheViewMovesOnAtOnce) {
    // A door across the view within arm's length, with its handle 12 degrees to the right.
    constexpr float DoorZ = 0.7f;
    const Vector3 handle{DoorZ * std::tan(12.0f * DegToRad), SimulatedBody::EyeHeight, DoorZ};
    world = [&](const TrackedPose& head) {
        const Vector3 ahead = head.Rotation * Axis::Forward;
        if (Angle(ahead, handle - head.Position) < 2.0f)
            return Sight{.Surface = Distance(handle, head.Position), .IsHandle = true, .CanMove = true};
        return Sight{.Surface = (DoorZ - head.Position.z) / ahead.z, .CanMove = true};
    };
    Run(0.5f);
    // In one step the mouse brings the dot onto the handle (100 pixels make 12 degrees) and the button goes down;
    // a drag to the right begins before the hand is there.
    input.Mouse.Delta.x = 100.0f;
    Click(true);
    Run(StepSeconds);
    EXPECT_LT(Angle(body.Head.Rotation * Axis::Forward, handle - body.Head.Position), 0.5f);
    for (int i = 0; i < 100 && body.Right.Grip == 0.0f; ++i) {
        input.Mouse.Delta.x = i < 5 ? 20.0f : 0.0f;
        Run(StepSeconds);
    }
    ASSERT_GT(body.Right.Grip, 0.0f);
    EXPECT_VECTOR_NEAR(body.Right.Pose.Position, handle, 0.07f);
}

TEST_F(DesktopPilotTest, AnAimingHandThrowsItsArcOntoTheDotAsSoonAsTheDotMoves) {
    constexpr StickArc Arc{5.5f, 10.0f, 4.9f};
    SimulatedHeadset::SetTeleportArc(Arc);
    input.Keys.Set(Key::Space, true);
    for (const auto& [pixels, distance] : {std::pair(150.0f, 3.0f), {-100.0f, 5.0f}, {60.0f, 1.5f}}) {
        LookAt(pixels, distance);
        Run(2.0f * StepSeconds);
        const Quaternion& aim = body.Right.Pose.Rotation;
        const Vector3 velocity = AngleAxis(-Arc.Tilt, aim * Axis::Right) * (aim * Axis::Forward) * Arc.Speed;
        float miss = Infinity;
        for (float t = 0.0f; t < 2.0f; t += 0.002f)
            miss = std::min(
                miss,
                Distance(body.Right.Pose.Position + velocity * t + Axis::Down * 0.5f * Arc.Gravity * t * t, *target));
        EXPECT_LT(miss, 0.05f) << distance;
    }
    SimulatedHeadset::SetTeleportArc(std::nullopt);
}

TEST_F(DesktopPilotTest, AtTheEdgeOfThePlaySpaceTheHandStillReachesWhatIsLookedAtOverIt) {
    input.Keys.Set(Key::W, true);
    Run(3.0f);
    input.Keys.Set(Key::W, false);
    ASSERT_TRUE(pilot.IsAtEdge());
    LookAt(130.0f, 1.2f);
    ClickAndWaitForGrip(80);
    ASSERT_GT(body.Right.Grip, 0.0f);
    EXPECT_VECTOR_NEAR(body.Right.Pose.Position, *target, 0.06f);
}

TEST_F(DesktopPilotTest, AHeldThingIsPulledTurnedAndKeptWhileTheOtherHandWorks) {
    LookAt(0.0f, 0.7f);
    Click(true);
    Run(1.0f);
    input.Mouse.Scroll.y = -5.0f;
    Run(0.5f);
    EXPECT_NEAR(body.Right.Pose.Position.z, 0.37f, 0.01f);

    input.Keys.Set(Key::Q, true);
    input.Mouse.Delta.x = 225.0f;
    Run(0.5f);
    input.Keys.Set(Key::Q, false);
    EXPECT_VECTOR_NEAR(body.Right.Pose.Rotation * Axis::Up, Axis::Right, 0.01f);
    EXPECT_VECTOR_NEAR(body.Head.Rotation * Axis::Forward, Axis::Forward, 0.01f);

    Tap(Key::Tab);
    Click(false);
    input.Keys.Set(Key::Space, true);
    input.Keys.Set(Key::W, true);
    Run(3.0f);
    EXPECT_TRUE(pilot.IsAtEdge());
    EXPECT_EQ(body.Left.Stick.y, 1.0f);
    EXPECT_EQ(body.Right.Stick.y, 0.0f);
    Tap(Key::Tab);
    Run(0.5f);
    EXPECT_EQ(body.Right.Grip, 1.0f);
    for (const bool down : {true, false}) {
        Click(down);
        Run(0.1f);
        EXPECT_EQ(body.Right.Grip, down ? 1.0f : 0.0f);
    }
}

TEST_F(DesktopPilotTest, ACarriedThingGoesOverWhatIsLookedAtAndComesInWhenNothingIs) {
    LookAt(0.0f, 0.7f);
    Click(true);
    Run(1.0f);
    // Further than an arm, down in a bed: letting go there has to drop it in, not short of it.
    for (const auto& [pixels, distance] : {std::pair(300.0f, 1.3f), {100.0f, 0.9f}}) {
        LookAt(pixels, distance);
        Run(1.5f);
        const Vector3 gaze = body.Head.Rotation * Axis::Forward;
        EXPECT_VECTOR_NEAR(body.Right.Pose.Position, *target - gaze * 0.06f, 0.03f) << distance;
    }
    target.reset();
    Run(1.5f);
    EXPECT_NEAR(Distance(body.Right.Pose.Position, body.Head.Position), PilotArm::Length, 0.02f);
    EXPECT_NEAR(body.Head.Position.y, SimulatedBody::EyeHeight, 0.01f);
    EXPECT_EQ(body.Right.Grip, 1.0f);
}

TEST_F(DesktopPilotTest, AHeldThingKeepsOutOfWhatTheGazeComesOntoBeforeItCountsAsTaken) {
    LookAt(0.0f, 0.7f);
    Click(true);
    Run(1.0f);
    // A little lower, onto a globe nearer than the plunger's knob was: the hand stops short of it, not in it.
    LookAt(100.0f, 0.45f);
    Run(1.0f);
    const Vector3 gaze = body.Head.Rotation * Axis::Forward;
    EXPECT_VECTOR_NEAR(body.Right.Pose.Position, *target - gaze * 0.06f, 0.03f);
    EXPECT_EQ(body.Right.Grip, 1.0f);
}

TEST_F(DesktopPilotTest, AThrowLeavesAlongTheGazeAndHarderForALongerWindUp) {
    float lastSpeed = 2.0f;
    for (const float windUp : {StepSeconds, 1.5f}) {
        Click(true);
        Run(1.0f);
        input.Keys.Set(Key::F, true);
        Run(windUp);
        input.Keys.Set(Key::F, false);
        std::vector<Vector3> swing;
        for (int i = 0; i < 100 && body.Right.Grip > 0.0f; ++i, Run(StepSeconds))
            swing.push_back(velocity);
        ASSERT_EQ(body.Right.Grip, 0.0f);
        EXPECT_LT(Angle(swing.back(), Axis::Forward), 20.0f);
        EXPECT_VECTOR_NEAR(swing.at(swing.size() - 6), swing.back(), 0.01f);
        EXPECT_GT(Length(swing.back()), lastSpeed + 0.5f);
        lastSpeed = Length(swing.back());
        Click(false);
        Run(0.5f);
    }
}

TEST_F(DesktopPilotTest, AThrowComesDownOnWhatIsLookedAtWhateverTheWindUp) {
    for (const auto& [pixels, distance, windUp] :
         {std::tuple(0.0f, 1.5f, 0.1f), {100.0f, 3.0f, 0.1f}, {150.0f, 2.5f, 1.5f}}) {
        Click(true);
        Run(1.0f);
        input.Keys.Set(Key::F, true);
        LookAt(pixels, distance);
        Run(windUp);
        input.Keys.Set(Key::F, false);
        Vector3 thrown;
        for (int i = 0; i < 100 && body.Right.Grip > 0.0f; ++i, Run(StepSeconds))
            thrown = velocity;
        float miss = Infinity;
        for (float t = 0.0f; t < 2.0f; t += 0.002f)
            miss =
                std::min(miss, Distance(body.Right.Pose.Position + thrown * t + Axis::Down * 4.905f * t * t, *target));
        EXPECT_LT(miss, 0.08f) << distance;
        Click(false);
        target.reset();
        Run(0.5f);
    }
}

TEST_F(DesktopPilotTest, DrawingTheMouseBackLeadsALeverRoundItsHingeUntilTheGazeLeavesIt) {
    LookAt(150.0f, 1.2f);
    hinge = Ray{*target + Axis::Down * 0.3f, Axis::Right};
    Click(true);
    Run(1.0f);
    const Vector3 grip = body.Right.Pose.Position - hinge->Origin;
    input.Mouse.Delta.y = -120.0f;
    Run(0.5f);
    const Vector3 pulled = body.Right.Pose.Position - hinge->Origin;
    EXPECT_NEAR(Length(pulled), Length(grip), 0.01f);
    EXPECT_LT(pulled.z, -0.2f);

    input.Mouse.Delta.x = 700.0f;
    Run(1.0f);
    EXPECT_LT(Angle(body.Right.Pose.Position - body.Head.Position, body.Head.Rotation * Axis::Forward), 2.0f);
}

}
}
