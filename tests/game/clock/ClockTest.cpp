/*
 * Drives the clock's star dials, the gears that follow a hinge and the recording countdown, mostly
 * by stepping physics and reading poses back. In the dial tests a star counts as aligned while it
 * is close to its visible mark, and the manager engages once all three are. ClockTest turns the
 * dials with a simulated hand or moves the marks to pinned stars, and records the sounds that
 * start. The hub test checks where the same dials stand in the running scene, and
 * LoopCountdownTest runs the countdown against a real CloningTool.
 */
#include "core/assistants/CloningTool.h"
#include "core/audio/FmodEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Renderer.h"
#include "game/clock/GearConstraint.h"
#include "game/clock/LoopCountdown.h"
#include "game/clock/OrbInteraction.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/presentation/RunningHubTest.h"
#include "kappel/controls/Dials.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

/// The player at the origin, before the clock's sideboard.
class ClockTest : public RigTest {
protected:
    ClockTest() {
        LoadObjects(R"({"name": "ClockOrbs", "template": "Assets/Game/Hub/ClockOrbs", "position": [0, 0, 0.62]})",
                    "Clock");
        Step();
        manager = Find<OrbInteractionManager>("ClockOrbs");
    }

    static Ref<OrbInteractionController> Orb(std::string_view dial) {
        return Find<OrbInteractionController>(fmt::format("ClockOrbs/Carriage/{}/Arm/Orb", dial));
    }
    static Ref<Renderer> Target(std::string_view dial) {
        return Find<Renderer>(fmt::format("ClockOrbs/Carriage/{}/Mark/Target", dial));
    }
    int Heard(std::string_view path) const { return static_cast<int>(std::ranges::count(heard, path)); }

    /// Takes hold of the dial's star, carries it round its hub onto the mark and lets go.
    void TurnOntoMark(std::string_view dial) {
        const Vector3 hub = Find("ClockOrbs/Carriage/" + std::string(dial))->GetTransform().Position();
        const Vector3 from = Orb(dial)->GetTransform().Position() - hub,
                      to = Target(dial)->GetTransform().Position() - hub;
        // Depth is dropped from both arms, so the angle is purely a turn about the z axis, with
        // its sign giving the shorter way round.
        const float degrees = SignedAngle(from * Vector3(1, 1, 0), to * Vector3(1, 1, 0), Axis::Forward);
        SimulatedController& hand = Body().Right;
        hand.Pose.Position = hub + from;
        // The hand rests at the star before it grips, so that the star is there to be taken when
        // the grip closes.
        Step(2);
        hand.Grip = 1.0f;
        Step(2);
        ASSERT_EQ(Right().CurrentlyInteracting, Orb(dial)->GetComponentInParent<KVRInteractable>()) << dial;
        const int steps = 60;
        // Each pose is worked out afresh from the starting arm, so no rounding builds up: for a 90
        // degree turn, step 30 of 60 stands at 45 degrees.
        for (int step = 1; step <= steps; ++step, Step())
            hand.Pose.Position = hub + AngleAxis(degrees * step / steps, Axis::Forward) * from;
        Step(10);
        hand.Grip = 0.0f;
        // The open hand moves well off the star, so that what follows is the dial's own doing and
        // not the hand's.
        hand.Pose.Position = hub + Vector3(0.3f, -0.4f, -0.3f);
        Step(30);
    }

    Ref<OrbInteractionManager> manager;
    // Declared before the subscription that writes to it: members are destroyed in reverse order,
    // so listening ends while the list still exists. Both are ready before the constructor body
    // loads the clock.
    std::vector<std::string> heard;
    ScopedSubscription listening = Service<AudioSystem>().OnStarted.Subscribe(
        [this](const EventInstance& instance) { heard.push_back(instance.Description()->Path); });
};

// These names are put into object paths, so they must match the children of Carriage.
constexpr std::array Dials{"Left", "Middle", "Right"};

TEST_F(ClockTest, TheDialsRiseWhenAskedAndRunOnceEveryStarIsTurnedOntoItsMark) {
    const Ref<Transform> carriage = Find("ClockOrbs/Carriage")->GetTransform();
    const Vector3 down = carriage->Position();
    EXPECT_FALSE(manager->IsEnabled());
    EXPECT_FALSE(Orb("Left")->IsEnabled()) << "nothing works the stars until the launch";

    manager->SetEnabled(true);
    manager->Extend();
    Step(RoundToInt(3.0f / Time::FixedDeltaTime()));
    EXPECT_NEAR(carriage->Position().y - down.y, 0.84f, 0.001f);
    for (const char* dial : Dials) {
        EXPECT_TRUE(Orb(dial)->IsEnabled());
        EXPECT_TRUE(Orb(dial)->GetComponentInParent<KVRInteractable>()->CanBeGrabbed) << dial;
    }

    // The third star is left out at first, to show that two aligned stars do not engage the
    // manager.
    for (const char* dial : {"Left", "Middle"}) {
        TurnOntoMark(dial);
        EXPECT_TRUE(Orb(dial)->Aligned()) << dial << " stays on its mark once let go";
        // Tighter than the 0.03 that counts as aligned, so a star merely left within the radius
        // would not pass.
        EXPECT_LT(
            Length((Orb(dial)->GetTransform().Position() - Target(dial)->GetTransform().Position()) * Vector3(1, 1, 0)),
            0.01f)
            << dial << " is drawn into line";
    }
    EXPECT_FALSE(manager->Engaged());
    TurnOntoMark("Right");
    EXPECT_TRUE(manager->Engaged());
    EXPECT_EQ(Heard(FmodEvents::Platforms_LaunchRoom_Flourishes), 3);
    for (const char* dial : Dials) {
        EXPECT_FALSE(Target(dial)->GetGameObject().IsActiveSelf()) << dial;
        EXPECT_TRUE(Find(fmt::format("ClockOrbs/Carriage/{}/Arm/Orb/Trail", dial))->IsActiveSelf()) << dial;
    }

    Step(RoundToInt(2.0f / Time::FixedDeltaTime()));
    const Ref<HingeJoint> hinge = Find<HingeJoint>("ClockOrbs/Carriage/Middle/Arm");
    EXPECT_NEAR(hinge->Velocity(), 90.0f, 5.0f) << "the motor turns the stars";
    Step(RoundToInt(6.0f / Time::FixedDeltaTime()));
    EXPECT_NEAR(carriage->Position().y, down.y, 0.001f) << "and they sink again";
    // The carriage has already sunk by itself; a further Retract must not move it below its
    // starting height.
    manager->Retract();
    Step(10);
    EXPECT_NEAR(carriage->Position().y, down.y, 0.001f) << "the launch's own retraction, later, leaves them down";
    EXPECT_TRUE(manager->Engaged()) << "for good, though no star is on a mark now";
    EXPECT_FALSE(Orb("Middle")->Aligned());
}

TEST_F(ClockTest, AStarIsOnItsMarkWithinTheRadiusAcrossTheFaceOfTheClockWhateverItsDepth) {
    manager->SetEnabled(true);
    const Ref<OrbInteractionController> orb = Orb("Left");
    const Ref<Renderer> target = Target("Left");
    const Ref<Material> own = target->SharedMaterial();
    // Kinematic, so that neither the hinge nor gravity moves the star while the mark is placed
    // around it.
    orb->GetComponentInParent<Rigidbody>()->SetKinematic(true);
    struct Case {
        Vector3 offset;
        bool shown, aligned;
    };
    for (const auto& [offset, shown, aligned] : {
             // The limit itself is outside: 0.03 fails and 0.029 passes. The diagonal case is
             // √(0.02² + 0.02²) ≈ 0.028 away, so it passes, and 3 m of depth changes nothing. A
             // hidden mark never counts, even at no distance.
             Case{{0.03f, 0, 0}, true, false},
             Case{{0.029f, 0, 0}, true, true},
             Case{{0, -0.031f, 0}, true, false},
             Case{{0.02f, 0.02f, 0}, true, true},
             Case{{0, 0, 3}, true, true},
             Case{{0, 0, 0}, false, false},
         }) {
        target->GetGameObject().SetActive(shown);
        target->GetTransform().SetPosition(orb->GetTransform().Position() + offset);
        Step();
        EXPECT_EQ(orb->Aligned(), aligned) << fmt::format("{}", offset);
        // An aligned mark wears another material and gets its own back when the star is off it,
        // hence the copy of the reference taken before the first case.
        EXPECT_EQ(target->SharedMaterial() == own, !aligned) << fmt::format("{}", offset);
    }
    EXPECT_FALSE(manager->Engaged()) << "one star is not enough";
}

TEST_F(ClockTest, AStarThatComesOnAndOffItsMarkFlourishesAtMostOnceASecond) {
    manager->SetEnabled(true);
    const Ref<OrbInteractionController> orb = Orb("Right");
    orb->GetComponentInParent<Rigidbody>()->SetKinematic(true);
    int alignments = 0;
    orb->OnAligned.Subscribe(orb, [&] { ++alignments; });
    const auto place = [&](float away, int steps) {
        Target("Right")->GetTransform().SetPosition(orb->GetTransform().Position() + Vector3(away, 0, 0));
        Step(steps);
    };
    // The star comes on at steps 0, 21, 42, 63 and 84, and once more at 165 after the loop, which
    // makes six alignments. At 72 steps a second only 0, 84 and 165 are a full second after the
    // last flourish, so three are heard.
    for (const int steps : {20, 20, 20, 20, 80})
        place(0.0f, steps), place(0.1f, 1);
    place(0.0f, 1);
    EXPECT_EQ(alignments, 6);
    EXPECT_EQ(Heard(FmodEvents::Platforms_LaunchRoom_Flourishes), 3);
}

// With no stars, "every star is aligned" would hold trivially; an empty manager must still not
// engage.
TEST_F(ClockTest, AManagerWithoutStarsNeverRuns) {
    LoadObjects(R"({"name": "Empty", "components": {"PlayableDirector": {}, "OrbInteractionManager": {}}})", "Empty");
    const Ref<OrbInteractionManager> empty = Find<OrbInteractionManager>("Empty");
    Step(3);
    EXPECT_FALSE(empty->Engaged());
}

TEST_F(ClockTest, AGearKeepsItsRatioToTheHingeAcrossItsWrap) {
    // Spare is a second clock, set apart from the fixture's, whose arm the test can turn freely.
    // Both gears follow it, Half about x instead of the default axis.
    LoadObjects(R"({"name": "Gears", "children": [
        {"name": "Twice", "components": {"GearConstraint": {"Source": "/Spare/Carriage/Left/Arm", "Ratio": 2}}},
        {"name": "Half", "components": {"GearConstraint": {"Source": "/Spare/Carriage/Left/Arm", "Ratio": -0.5, "Axis": [1, 0, 0]}}}]},
        {"name": "Spare", "template": "Assets/Game/Hub/ClockOrbs", "position": [3, 0, 3]})",
                "Gears");
    const Ref<Transform> arm = Find("Spare/Carriage/Left/Arm")->GetTransform();
    arm->GetComponent<Rigidbody>()->SetKinematic(true);
    const Quaternion start = arm->LocalRotation();
    Step();
    // Steps of 4 degrees keep each move far below half a turn, so its direction is never in doubt,
    // and 400 takes the arm past a full turn.
    for (int degrees = 4; degrees <= 400; degrees += 4) {
        arm->SetLocalRotation(start * AngleAxis(static_cast<float>(degrees), Axis::Forward));
        Step();
    }
    EXPECT_LT(Angle(Find("Gears/Twice")->GetTransform().LocalRotation(), AngleAxis(800.0f, Axis::Forward)), 0.5f);
    // This gear is the one that shows a lost turn. If 400 degrees were read as 40, it would stand
    // at -20 instead of -200, while the doubled gear would look right, since 80 and 800 are the
    // same rotation.
    EXPECT_LT(Angle(Find("Gears/Half")->GetTransform().LocalRotation(), AngleAxis(-200.0f, Axis::Right)), 0.5f);
}

using ClockInTheHubTest = RunningHubTest;

TEST_F(ClockInTheHubTest, TheLaunchFindsTheDialsAsleepAndTheyRiseWithinReachFacingTheWalkway) {
    const Ref<OrbInteractionManager> clock = MainSceneObjectReferences::Instance()->ClockOrbManager;
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->IsEnabled());
    clock->SetEnabled(true);
    clock->Extend();
    Wait(3.0f);
    for (const char* dial : Dials) {
        SCOPED_TRACE(dial);
        const Ref<Transform> arm = Find(fmt::format("ClockOrbs/Carriage/{}/Arm", dial))->GetTransform();
        // Stars are matched to their marks across the world's x and y: the dials must face along z.
        EXPECT_NEAR(std::abs(Dot(arm->TransformDirection(arm->GetComponent<HingeJoint>()->Axis()), Axis::Forward)),
                    1.0f, 1e-4f);
        EXPECT_THAT(arm->Position().y, AllOf(testing::Gt(1.1f), testing::Lt(1.4f)));
        EXPECT_LT(arm->Position().z, -8.7f) << "against the wall, behind the place";
        EXPECT_TRUE(Find(fmt::format("ClockOrbs/Carriage/{}/Arm/Orb", dial))
                        ->GetComponent<OrbInteractionController>()
                        ->IsEnabled());
    }
}

class LoopCountdownTest : public RigTest {
protected:
    LoopCountdownTest() {
        LoadObjects(R"({"name": "Mark", "components": {"SpriteRenderer": {"enabled": false, "Color": "#FFFFFF00"}}})",
                    "Mark");
        mark = Find<SpriteRenderer>("Mark");
        // Added to the rig's own object, which also carries the CloningTool that the tests record
        // with.
        countdown = Rig().GetGameObject().AddComponent<LoopCountdown>();
        countdown->Renderers = {mark};
        Step();
    }

    float Scale() const { return mark->GetTransform().LocalScale().x; }

    Ref<SpriteRenderer> mark;
    Ref<LoopCountdown> countdown;
};

TEST_F(LoopCountdownTest, ItShowsInTheLastSecondAndAHalfOfTheChosenMeasuresShrinkingAsItFadesIn) {
    CloningTool& cloning = *Rig().GetComponent<CloningTool>();
    cloning.MeasuresToRecord = 4;
    cloning.StartRecording();
    int steps = 0;
    // Capped above the 576 steps of the whole recording, so a mark that never shows fails the
    // check below instead of looping forever.
    for (; steps < 700 && !mark->IsEnabled(); ++steps)
        Step();
    EXPECT_NEAR(steps, 576 - 108, 1) << "4 measures of 144 frames, less 1.5 s at 72 Hz";
    EXPECT_NEAR(Scale(), 1.0f, 0.02f);
    EXPECT_NEAR(mark->GetColor().a, 0.0f, 0.001f);
    // 54 steps are 0.75 s, half of the 1.5 s countdown, so the scale has shrunk from 1 to 0.5.
    Step(54);
    EXPECT_NEAR(Scale(), 0.5f, 0.02f);
    EXPECT_NEAR(mark->GetColor().a, 0.5625f, 0.03f) << "(0.75 s × 1.5 / 1.5 s)²";
    // 54 + 60 = 114 steps, just past the 108 of the countdown, so the recording has ended by
    // itself.
    Step(60);
    EXPECT_FALSE(cloning.IsRecording());
    EXPECT_FALSE(mark->IsEnabled());
}

TEST_F(LoopCountdownTest, AnUnboundedRecordingCountsDownToTheLoopThatItWouldGetNow) {
    CloningTool& cloning = *Rig().GetComponent<CloningTool>();
    // Without a chosen length, the end is taken from the loop that the time recorded so far would
    // make.
    cloning.MeasuresToRecord.reset();
    cloning.StartRecording();
    // 150 steps are past the first measure of 144, so the loop would be 288 long. The 138 steps
    // left are more than the countdown's 108, and the mark stays hidden.
    Step(150);
    EXPECT_FALSE(mark->IsEnabled()) << "2 measures make its loop, 1.9 s away";
    // Stops 54 steps before the end at 288, halfway through the countdown.
    Step(288 - 150 - 54);
    EXPECT_TRUE(mark->IsEnabled());
    EXPECT_NEAR(Scale(), 0.5f, 0.03f);
    // Cancelled in mid-countdown, when the mark is showing, so the next step has to hide it.
    cloning.CancelRecording();
    Step();
    EXPECT_FALSE(mark->IsEnabled());
}

}
}
