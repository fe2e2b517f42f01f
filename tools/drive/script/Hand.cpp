/*
 * Turns scripted wishes into poses and button values of a simulated controller, one fixed step at
 * a time. Poses are stored relative to the player's room, while callers speak in world space, so
 * Position, Rotation, Place and Orient convert between the two. Reach, Swing and Follow end in
 * Place, and the richer moves such as Grab, Carry, Throw and Pull are built from these. What the
 * game made of it is read back through Held, which Carry, Throw and Pull rely on.
 */
#include "script/Hand.h"

#include "core/player/RealPlayer.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "script/Player.h"

namespace vessen::inline script {
namespace {

constexpr float BriskSpeed = 1.5f;  // m/s, on average
/// s: how long a throw speeds up, and then keeps its speed so that the held thing has it too.
constexpr float WindUp = 0.12f, FollowThrough = 0.07f;

// The array must list the flags in the order of the Button enum, whose value is the index.
bool& FlagOf(SimulatedController& controller, Button button) {
    const std::array flags{&controller.Primary, &controller.Secondary, &controller.StickClick, &controller.Menu};
    return *flags.at(static_cast<size_t>(button));
}

/// The seconds at full speed that would cover the same way as a throwing motion.
float SwingTime() {
    // The ramp in Fling runs at 1/n, 2/n up to n/n of full speed, which adds up to n/2 + 0.5 full
    // steps. With 6 steps of speeding up and 4 of following through, that is 3.5 + 4 = 7.5 steps.
    return (static_cast<float>(StepsFor(WindUp)) / 2.0f + 0.5f + static_cast<float>(StepsFor(FollowThrough))) *
           Time::FixedDeltaTime();
}

}

// The copy keeps the anchor, so a shifted spot still follows its object.
Spot Spot::operator+(const Vector3& shift) const {
    Spot shifted = *this;
    shifted.offset += shift;
    return shifted;
}

SimulatedController& Hand::Controller() const {
    return isLeft ? player.Body().Left : player.Body().Right;
}

KVRHand& Hand::InGame() const {
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    return *(isLeft ? rig.LeftHand : rig.RightHand)->GetComponent<KVRHand>();
}

Vector3 Hand::Position() const {
    return player.Room().TransformPoint(Controller().Pose.Position);
}

Quaternion Hand::Rotation() const {
    return player.Room().Rotation() * Controller().Pose.Rotation;
}

void Hand::Place(const Vector3& position) {
    Controller().Pose.Position = player.Room().InverseTransformPoint(position);
    // Lets the body follow the new pose, so it must come after the position is set.
    player.LeanAfter(Controller());
}

void Hand::Orient(const Quaternion& rotation) {
    Controller().Pose.Rotation = Normalized(Inverse(player.Room().Rotation()) * rotation);
}

Routine Hand::Follow(std::function<Vector3(float)> path, float seconds) {
    // Starts at 1, so the path is asked for 1/steps up to exactly 1 and the motion ends on its
    // goal. The pose is set before the wait, ready for the coming step.
    for (int step = 1, steps = StepsFor(seconds); step <= steps; ++step) {
        Place(path(static_cast<float>(step) / static_cast<float>(steps)));
        co_await WaitForFixedUpdate();
    }
}

Routine Hand::Reach(Spot to, std::optional<float> seconds) {
    const Vector3 from = Position();
    // The goal is read anew at each step, so a moving object is still met. The duration is settled
    // at the start: 0.75 m takes 0.1 + 0.75 / 1.5 = 0.6 s.
    const auto path = [from, to](float t) { return Lerp(from, to.Now(), SmoothStep(t)); };
    co_await Follow(path, seconds.value_or(0.1f + Distance(from, to.Now()) / BriskSpeed));
}

Routine Hand::Swing(Vector3 pivot, Vector3 axis, float degrees, float seconds) {
    const auto path = [=, arm = Position() - pivot](float t) {
        return pivot + AngleAxis(degrees * SmoothStep(t), axis) * arm;
    };
    co_await Follow(path, seconds);
}

Routine Hand::Turn(Quaternion to, float seconds) {
    const Quaternion from = Rotation();
    for (int step = 1, steps = StepsFor(seconds); step <= steps; ++step) {
        Orient(Slerp(from, to, SmoothStep(static_cast<float>(step) / static_cast<float>(steps))));
        co_await WaitForFixedUpdate();
    }
}

Routine Hand::PointAt(Spot target, float seconds) {
    co_await Turn(LookRotation(target.Now() - Position()), seconds);
}

Routine Hand::Rest() {
    // Flattened onto the ground plane, so that a head looking down does not tilt the hand's
    // resting place.
    const Quaternion facing = LookRotation(ProjectOnPlane(player.HeadRotation() * Axis::Forward, Axis::Up));
    const Vector3 place = player.HeadPosition() + facing * Vector3(isLeft ? -0.22f : 0.22f, -0.35f, 0.3f);
    co_await Together(Reach(place), Turn(facing));
}

Routine Hand::Squeeze() {
    Controller().Grip = 1.0f;
    // Gives the game a step to act on the grip before the caller looks at what is held.
    co_await WaitSteps(1);
}

Routine Hand::Release() {
    Controller().Grip = 0.0f;
    co_await WaitSteps(1);
}

Routine Hand::Grab(Spot at, std::optional<float> seconds) {
    co_await Reach(at, seconds);
    // The hand's trigger reports what it has come to a step later.
    co_await WaitSteps(1);
    // Read before the squeeze, since taking a thing may destroy it, as pulling out a plant does,
    // and the message still needs the place.
    const Vector3 place = at.Now();
    co_await Squeeze();
    Expect(static_cast<bool>(Held()), fmt::format("the hand to take something at {:.2f}", place));
}

Routine Hand::Carry(Spot to, std::optional<float> seconds) {
    // The gap between hand and held thing is measured once, so it holds as long as the hand does
    // not turn on the way. Something must be held.
    co_await Reach(to + (Position() - Held()->GetTransform().Position()), seconds);
}

Routine Hand::Fling(Vector3 velocity) {
    const int speedingUp = StepsFor(WindUp), steps = speedingUp + StepsFor(FollowThrough);
    for (int step = 1; step <= steps; ++step) {
        // Adds to wherever the hand is now, so the velocity builds up over the first steps and
        // then stays constant until the release.
        Place(Position() +
              velocity * Clamp01(static_cast<float>(step) / static_cast<float>(speedingUp)) * Time::FixedDeltaTime());
        co_await WaitForFixedUpdate();
    }
    co_await Release();
}

Routine Hand::Throw(Spot target, float flightSeconds) {
    // The thing also travels while the hand speeds up, so the way is shared between swing and
    // flight. For 2 m level, 0.9 s of flight and a swing worth 0.1 s, the level speed is 2 m/s:
    // 0.2 m in the hand and 1.8 m in the air. Half g t² is taken off to make up for the fall. The
    // target is read once, so it should stand still.
    const Vector3 way = target.Now() - Held()->GetTransform().Position();
    co_await Fling((way - 0.5f * Physics::Gravity() * flightSeconds * flightSeconds) / (flightSeconds + SwingTime()));
}

Ref<Collider> LeverKnob(const KVRLever& lever) {
    const HingeJoint& hinge = *lever.Hinge;
    const Vector3 pivot = hinge.GetTransform().TransformPoint(hinge.Anchor());
    // Compares the origins of the colliders' transforms, not their surfaces. The handle must have
    // at least one collider, as the maximum of nothing is undefined.
    return std::ranges::max(lever.Handle->GetComponentsInChildren<Collider>(), {}, [&](const Ref<Collider>& part) {
        return Distance(part->GetTransform().Position(), pivot);
    });
}

Routine Hand::Pull(Ref<KVRLever> lever, float seconds, bool mustArrive) {
    const Ref<HingeJoint> hinge = lever->Hinge;
    const Ref<Transform> arm = hinge->GetTransform();
    const auto pivot = [=] { return arm->TransformPoint(hinge->Anchor()); };
    const Ref<Collider> knob = LeverKnob(*lever);
    co_await WaitUntil([=] { return lever->Handle->CanBeGrabbed && std::abs(hinge->Velocity()) < 5.0f; },
                       "the lever to come to rest");
    co_await Grab(knob);

    // A lever past the middle is pulled back to its minimum, any other on to its maximum. The
    // swing is what remains from the present angle: from 10 to a maximum of 50 degrees, it is 40.
    const bool backwards = lever->GetValue() > 0.5f;
    const float degrees = (backwards ? lever->TravelMin() : lever->TravelMax()) - hinge->Angle();
    const Vector3 axis = arm->TransformDirection(hinge->Axis()), toHand = Position() - pivot();
    bool arrived = false;
    // What it sets off may take it from the hand, or out of the world.
    for (int step = 1, steps = StepsFor(seconds); step <= steps && Held(); ++step) {
        // The pivot is looked up at each step, while the axis and the arm to the hand stay as they
        // were at the grab.
        Place(pivot() +
              AngleAxis(degrees * SmoothStep(static_cast<float>(step) / static_cast<float>(steps)), axis) * toHand);
        co_await WaitForFixedUpdate();
        // Going forwards the lever must read On, going backwards anything but On. A lever that has
        // vanished counts as arrived, as it did its work.
        arrived = !lever || backwards == (lever->CurrentLeverPosition != KVRLever::LeverPosition::On);
    }
    Expect(arrived || !mustArrive, "the lever to follow the hand");
    co_await Release();
}

Routine Hand::Poke(Spot top, float depth) {
    constexpr float Palm = 0.045f, Clearance = 0.06f;  // m
    // The hand's position lies a palm's thickness above what it touches. With a depth of 0.02 m it
    // starts 0.105 m above the top and goes down to 0.025 m.
    const Vector3 touching = top.Now() + Axis::Up * Palm;
    co_await Reach(touching + Axis::Up * Clearance);
    co_await Reach(touching - Axis::Up * depth, 0.25f);
    co_await Wait(0.1f);
    co_await Reach(touching + Axis::Up * Clearance, 0.25f);
}

Routine Hand::Press(Button button, float seconds) {
    FlagOf(Controller(), button) = true;
    co_await Wait(seconds);
    FlagOf(Controller(), button) = false;
    // A step with the button up, so that a press right after this one is seen as a new one.
    co_await WaitSteps(1);
}

Routine Hand::PullTrigger(float seconds) {
    Controller().Trigger = 1.0f;
    co_await Wait(seconds);
    Controller().Trigger = 0.0f;
    co_await WaitSteps(1);
}

Routine Hand::Flick(Vector2 direction, float seconds) {
    Controller().Stick = direction;
    co_await Wait(seconds);
    Controller().Stick = {};
    co_await WaitSteps(1);
}

Routine TurnWheel(Hand& hand, Ref<Transform> wheel, float degrees) {
    // The rim is taken 14 cm above the hub in the wheel's own space. The hand still holds it at
    // the end, so letting go is up to the caller.
    co_await hand.Grab(wheel->TransformPoint({0.0f, 0.14f, -0.02f}));
    co_await hand.Swing(wheel->Position(), wheel->Forward(), degrees, 0.6f);
}

}
