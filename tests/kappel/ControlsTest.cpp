/*
 * Works levers, wheels, sliders and snap spots made from kit templates and checks where they end
 * up and which events they raise. Some tests set a control's value or call BeginInteraction on a
 * hand directly, while the lift test records a hand's path once and replays it inside a moving
 * room.
 */
#include "engine/physics/HingeJoint.h"
#include "kappel/controls/Dials.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/controls/KVRSlider.h"
#include "kappel/controls/Snapping.h"
#include "support/RigTest.h"

namespace vessen::inline tests {
namespace {

using ControlsTest = RigTest;

TEST_F(ControlsTest, ALeverSpeaksOnlyAsItEntersAndLeavesOn) {
    LoadObjects(R"({"template": "Assets/Kit/Controls/Lever", "components": {"KVRLever": {"Type": "Toggle"}}})");
    const Ref<KVRLever> lever = Find<KVRLever>("Lever");
    lever->Hinge->SetUseMotor(false);
    std::string heard;
    lever->OnEngage.Subscribe(lever, [&] { heard += '+'; });
    lever->OnDisengage.Subscribe(lever, [&] { heard += '-'; });
    // The dots mark the steps: 0.76 engages, 1.5 changes nothing, 0.74 disengages, 0.9 engages and
    // -1 disengages, so the switch lies between 0.74 and 0.76.
    for (const float value : {0.5f, 0.0f, 0.76f, 1.5f, 0.74f, 0.9f, -1.0f}) {
        lever->SetValue(value);
        Step();
        heard += '.';
        EXPECT_NEAR(lever->CurrentValue, Clamp01(value), 1e-3f);
    }
    EXPECT_EQ(heard, "..+..-.+.-.");
}

TEST_F(ControlsTest, ALeverOnALiftStaysPutUntilAReplayedHandPullsItOnceALoop) {
    LoadObjects(
        R"({"name": "Room", "children": [{"template": "Assets/Kit/Controls/Lever", "position": [0.2, 0.9, 0.4]}]})");
    const Ref<KVRLever> lever = Find<KVRLever>("Room/Lever");
    const Ref<Transform> room = Find<Transform>("Room");
    const Vector3 pivot = lever->Hinge->GetTransform().Position(),
                  arm = Find<Transform>("Room/Lever/Arm/Knob")->Position() - pivot;
    // The hand swings the knob about the hinge from step 10 to step 40, with 32.5 of the 65
    // degrees done at step 25. The grip closes before the swing and opens after it.
    const auto recording = Record(50, [&](int step) {
        Body().Right.Pose.Position =
            pivot + AngleAxis(65.0f * InverseLerp(10.0f, 40.0f, static_cast<float>(step)), Axis::Left) * arm;
        Body().Right.Grip = step > 5 && step < 45 ? 1.0f : 0.0f;
    });
    Step(94);
    int pulls = 0;
    lever->OnEngage.Subscribe(lever, [&] { ++pulls; });
    const auto ride = [&](float speed, const std::function<void()>& check) {
        // At 72 steps a second, 144 steps are two seconds: a speed of 6 lifts the room 12 metres,
        // and half a degree a step turns it by 72.
        for (int step = 0; step < 144; ++step, Step(), check())
            room->SetPose(room->Position() + Axis::Up * speed / 72.0f, Euler(0.0f, 0.5f, 0.0f) * room->Rotation());
    };

    for (const float speed : {-6.0f, 6.0f})
        ride(speed, [&] { ASSERT_LT(lever->CurrentValue, 0.02f); });
    // The two rides cancel in height but leave the room turned by 144 degrees. A rig that keeps
    // its local pose is turned with the room, so the recorded hand still meets the knob.
    Replay(*recording)->GetTransform().SetParent(room, Keep::LocalPose);
    for (const float speed : {0.0f, -1.0f, 3.0f, -6.0f}) {
        ride(speed, [] {});
        EXPECT_EQ(std::exchange(pulls, 0), 1) << speed;
        EXPECT_LT(lever->CurrentValue, 0.02f) << speed;
    }
}

TEST_F(ControlsTest, TheHandThatStaysOnAWheelOrSliderKeepsItsOwnGrip) {
    LoadObjects(R"({"template": "Assets/Kit/Controls/Rotator", "position": [0.2, 0.92, 0.35]},
                   {"template": "Assets/Kit/Controls/Slider", "position": [0.4, 1.25, 0.6]})");
    for (const char* path : {"Rotator/Wheel", "Slider/Knob"}) {
        const Ref<KVRInteractable> control = Find<KVRInteractable>(path);
        // Where the right hand touches the control, in the control's own space. After the left
        // hand has come and gone, this same point has to follow the right one.
        const Vector3 grip = control->GetTransform().InverseTransformPoint(Body().Right.Pose.Position);
        Right().BeginInteraction(*control);
        Left().BeginInteraction(*control);
        Left().EndInteraction();
        Body().Right.Pose.Position.x += 0.03f;
        Step(40);
        EXPECT_VECTOR_NEAR(control->GetTransform().TransformPoint(grip), Body().Right.Pose.Position, 0.005f) << path;
        Right().EndInteraction();
    }
}

TEST_F(ControlsTest, ASnapSpotTakesAnItemFromTheHandAndAnotherWhenThatIsGone) {
    LoadObjects(R"({"template": "Assets/Kit/Controls/SnapSpot", "position": [0.2, 1, 0.35]},
        {"template": "Assets/Kit/Controls/Ball", "position": [0.2, 1.3, 0.35], "rotation": [0, 200, 0], "repeat": {"count": 2, "move": [0, 0.3, 0]},
         "components": {"KVRSnappable": {}, "KVRInteractableItem": {"CanBeNearFieldGrabbed": false}}})");
    const Ref<KVRSnapSpot> spot = Find<KVRSnapSpot>("SnapSpot/Spot");
    const Ref<KVRInteractableItem> ball = Find<KVRInteractableItem>("Ball");
    // Held in the air, or it would fall towards the spot while the first ball is tried.
    Find<Rigidbody>("Ball2")->SetKinematic(true);
    Right().BeginInteraction(*ball);
    Body().Right.Pose.Position.y = 1.18f;
    Step(30);
    EXPECT_FALSE(ball->IsGrabbed());
    EXPECT_EQ(spot->AttachedItem, ball);
    // The spot also has to undo the ball's turn of 200 degrees.
    EXPECT_LT(Angle(ball->GetTransform().Rotation(), IdentityRotation), 1.0f);

    DestroyImmediate(ball->GetGameObject());
    Find<Rigidbody>("Ball2")->SetKinematic(false);
    Step(72);
    EXPECT_EQ(spot->AttachedItem, Find<KVRInteractableItem>("Ball2"));
}

}
}
