/*
 * Puts the player's hands through the playground's physical controls, from a ball gripped, shaken
 * and thrown to levers, dials, buttons, clinging items and a bell. The scenario at the end runs
 * the routines in turn in one scene, and they lean on each other: the ball gripped first stays in
 * the right hand for the next two, and a routine reaches its controls from wherever the one before
 * it, or a walk between them, left the player. Checks follow a set wait or poll within a time
 * limit, since the physics needs steps to answer.
 */
#include "script/Scenario.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/HingeJoint.h"
#include "engine/ui/TextBlock.h"
#include "kappel/controls/Buttons.h"
#include "kappel/controls/Dials.h"
#include "kappel/controls/KVRSlider.h"
#include "kappel/controls/KVRSwitch.h"
#include "kappel/controls/Snapping.h"
#include "scenarios/Clones.h"

namespace vessen::inline script {
namespace {

// Sets the controller's grip directly, to pin the limit from both sides: 0.70 takes nothing in
// five steps, 0.71 takes the ball within one. It returns with the grip still at 0.71, so that
// Shake finds the ball held.
Routine GripThreshold(Hand& hand, Ref<KVRInteractable> ball) {
    co_await hand.Reach(ball);
    hand.Controller().Grip = 0.70f;
    co_await WaitSteps(5);
    Expect(!hand.Held(), "a grip of 0.70 to take nothing");
    hand.Controller().Grip = 0.71f;
    co_await WaitSteps(1);
    Expect(hand.Held() == ball, "a grip of 0.71 to take the ball");
}

/// Runs a motion, and after each of its steps a check.
Routine Watch(Routine motion, std::function<void()> check) {
    // Advancing the motion here, instead of awaiting it, leaves a gap in each step for the check.
    // The fixed update is awaited first, so that the check sees the outcome of the step.
    while (Advance(motion)) {
        co_await WaitForFixedUpdate();
        check();
    }
}

Routine Shake(Hand& hand) {
    const Ref<Rigidbody> ball = hand.Held()->GetRigidbody();
    const Vector3 centre(0.2f, 1.3f, 0.1f);
    co_await hand.Carry(centre);
    // The ball's rotation as seen from the hand. As long as the grip is rigid, the hand's rotation
    // times this gives the ball's again, however the hand turns.
    const Quaternion inHand = Inverse(hand.Rotation()) * ball->Rotation();
    // The path begins at the centre, where Carry has left the hand, so it starts without a jump.
    // At t = 0.25 the hand is 0.4 above the centre, and by t = 1 it has gone round twice.
    const auto circle = [centre](float t) {
        return centre + 0.2f * Vector3(std::sin(t * 4.0f * Pi), 1.0f - std::cos(t * 4.0f * Pi), 0.0f);
    };
    const auto rigid = [&] {
        ExpectNear(ball->Position(), hand.Position(), 0.004f, "the shaken ball");
        ExpectNear(Angle(hand.Rotation() * inHand, ball->Rotation()), 0.0f, 1.0f, "the ball's twist in the hand");
    };
    // The turn takes 0.4 s of the circle's 1 s, so the grip bears both at once and then the circle
    // alone.
    co_await Watch(Together(hand.Follow(circle, 1.0f), hand.Turn(Euler(40.0f, 90.0f, 120.0f), 0.4f)), rigid);
    co_await hand.Turn(IdentityRotation);
}

Routine ThrowAndCatch(Player& player) {
    const Ref<Rigidbody> ball = player.Right.Held()->GetRigidbody();
    co_await player.Right.Fling(Vector3(0.0f, 2.0f, 0.0f));
    ExpectNear(ball->Velocity(), Vector3(0.0f, 2.0f, 0.0f), 0.3f, "the thrown ball's velocity");
    // The hand closes while it is empty, and the ball has to fall back into it.
    co_await player.Right.Squeeze();
    co_await WaitUntil([&] { return static_cast<bool>(player.Right.Held()); },
                       "a closed hand to catch the falling ball", 1.0f);

    const Vector3 target(0.3f, 1.0f, 0.8f);
    co_await player.Right.Carry(Vector3(0.3f, 1.1f, -0.4f));
    co_await player.Right.Throw(target, 0.5f);
    // One step short of the half second of flight, to read the position as the ball passes the
    // target and not after it.
    co_await WaitSteps(StepsFor(0.5f) - 1);
    ExpectNear(ball->Position(), target, 0.06f, "the lobbed ball");
}

// Stops about 27 cm from the ball, too far to take it, so a squeeze has to draw it in. The hand
// must be empty on the call, and it ends level again with the ball held.
Routine PullNear(Hand& hand, Ref<KVRInteractable> ball) {
    co_await hand.Reach(Spot(ball) + Vector3(0.2f, 0.18f, 0.0f));
    co_await hand.PointAt(ball);
    co_await hand.Squeeze();
    Expect(!hand.Held(), "the ball to be out of reach");
    co_await WaitUntil([&] { return hand.Held() == ball; }, "the ball to fly to the hand", 0.4f);
    co_await hand.Turn(IdentityRotation);
}

Routine Levers(Player& player) {
    Hand& hand = player.Left;
    const Ref<KVRLever> lever = Find<KVRLever>("Lever");
    int engaged = 0;
    const ScopedSubscription counting = lever->OnEngage.Subscribe([&] { ++engaged; });
    // A quick, a middling and a slow pull, each of which should engage the lever just once: a slow
    // one that engaged it twice would bring the count to 4.
    for (const float seconds : {0.15f, 0.4f, 1.5f})
        co_await hand.Pull(lever, seconds);
    ExpectEqual(engaged, 3, "the times the lever engaged");
    co_await WaitUntil([&] { return lever->CurrentValue < 0.01f; }, "the lever to swing back", 0.7f);

    const Ref<GameObject> knob = Find("Lever/Arm/Knob");
    // About 9 cm off the knob's centre, where a loose grip would show most as a wavering angle.
    const Spot grip = Spot(knob) + Vector3(0.0f, 0.08f, 0.04f);
    const Vector3 pivot = lever->Hinge->GetTransform().Position();
    co_await hand.Grab(grip);
    co_await hand.Swing(pivot, Axis::Left, 30.0f, 0.2f);
    co_await Wait(0.15f);
    const auto steady = [&] {
        ExpectNear(lever->Hinge->Angle(), 30.0f, 0.5f, "the angle of a lever held by its very tip");
    };
    co_await Watch(Wait(0.5f), steady);
    player.Shot("lever");
    co_await hand.Release();

    co_await player.WalkTo(Vector3(-1.2f, 0.0f, -1.2f));
    const Ref<KVRLever> toggle = Find<KVRLever>("Controls/ToggleLever"),
                        locking = Find<KVRLever>("Controls/LockingLever");
    // The first pull takes the toggle to 1 and the second back to 0, and it has to stay on each
    // side without being held.
    for (const float side : {1.0f, 0.0f}) {
        co_await hand.Pull(toggle);
        co_await Wait(1.0f);
        ExpectNear(toggle->CurrentValue, side, 0.01f, "the toggle");
    }
    // The first lever swings back within 0.7 s, but this one must still be at 1 after a whole
    // second. That has to be shown before the bud is touched, or the lever's return to 0 below
    // would prove nothing.
    co_await hand.Pull(locking);
    co_await Wait(1.0f);
    ExpectNear(locking->CurrentValue, 1.0f, 0.01f, "the locked lever");

    const Ref<GameObject> lit = Find("Controls/HoverButton/Lit");
    co_await hand.Reach(lit);
    co_await Wait(0.6f);
    Expect(lit->IsActiveSelf() && locking->CurrentValue < 0.01f, "a touch to light the bud and free the lever");
    co_await player.LookAt(lit);
    player.Shot("levers");
    co_await hand.Rest();
    Expect(!lit->IsActiveSelf(), "the bud to go out");
}

Routine Dials(Hand& hand) {
    const Ref<Transform> wheel = Find<Transform>("Controls/Rotator/Wheel");
    co_await TurnWheel(hand, wheel, 90.0f);
    co_await Wait(0.3f);
    co_await hand.Release();
    ExpectNear(wheel->LocalEulerAngles().z, 90.0f, 1.0f, "the wheel's angle");

    const Ref<KVRLetterSpinner> dial = Find<KVRLetterSpinner>("Controls/LetterDial");
    // Four rungs are four letters on, from A to E.
    co_await TurnWheel(hand, dial->GetTransform(), 4.0f * KVRLetterSpinner::RungAngleInterval);
    co_await hand.Release();
    // The body turns kinematic once the dial has come to rest, and only then is its letter read.
    co_await WaitUntil([&] { return dial->GetRigidbody()->IsKinematic(); }, "the dial to settle", 2.0f);
    ExpectEqual(Find<TextBlock>("Controls/LetterDial")->Text(), "E", "the dial's letter");

    const Ref<KVRSlider> slider = Find<KVRSlider>("Controls/Slider");
    co_await hand.Grab(slider);
    // The hand keeps 5 cm off the track in x and y, yet the knob must stay on the line between its
    // ends. The track is 0.4 long: 0.1 along it gives 0.25, and 0.5 lies past the end, so the
    // value stops at 1.
    for (const auto& [way, value] : {std::pair(0.1f, 0.25f), std::pair(0.5f, 1.0f)}) {
        co_await hand.Reach(Spot(slider->StartPoint) + Vector3(0.05f, 0.05f, way));
        co_await Wait(0.2f);
        ExpectNear(slider->GetTransform().Position(),
                   Lerp(slider->StartPoint->Position(), slider->EndPoint->Position(), value), 0.005f,
                   "the slider's knob");
        ExpectNear(slider->CurrentValue, value, 0.02f, "the slider's value");
    }
    co_await hand.Release();
}

Routine Buttons(Hand& hand) {
    const Ref<KVRSwitch> rocker = Find<KVRSwitch>("Controls/Switch");
    for (const bool on : {false, true}) {
        co_await hand.Poke(on ? rocker->OnButton : rocker->OffButton, 0.02f);
        co_await Wait(0.3f);
        ExpectEqual(rocker->CurrentState, on, "the switch");
    }

    // Counted beforehand, since the scene already has items of its own. One push must add exactly
    // one, even after 1.5 s.
    const size_t items = FindObjectsOfType<KVRInteractableItem>().size();
    const Ref<KVRButton> button = Find<KVRButton>("Controls/PushButton");
    co_await hand.Poke(Spot(button) + Axis::Up * 0.02f, 0.03f);
    co_await Wait(1.5f);
    ExpectEqual(FindObjectsOfType<KVRInteractableItem>().size(), items + 1, "the items after one push");
    ExpectNear(button->CurrentDistance, 0.0f, 0.001f, "the released button's depth");
}

Routine SpecialItems(Hand& hand) {
    const Ref<KVRSnapSpot> spot = Find<KVRSnapSpot>("Controls/SnapSpot");
    const Ref<KVRInteractable> ball = Find<KVRInteractable>("Controls/SnapBall");
    co_await PullNear(hand, ball);
    co_await hand.Carry(Spot(spot) + Axis::Up * 0.06f);
    co_await hand.Release();
    co_await WaitUntil([&] { return spot->IsAttached(); }, "the spot to take the ball", 0.5f);
    co_await hand.Grab(ball);
    co_await hand.Reach(Spot(spot) + Vector3(0.25f, 0.1f, 0.0f));
    Expect(!spot->IsAttached() && hand.Held() == ball, "the ball to come out of the spot");
    co_await hand.Release();

    const Ref<KVRInteractable> burr = Find<KVRInteractable>("Controls/Burr");
    // Reach leaves the hand open, so whatever it holds after the wait has clung to it by itself.
    co_await hand.Reach(burr);
    Expect(!hand.Held(), "the burr to wait");
    co_await Wait(0.6f);
    Expect(hand.Held() == burr, "the burr to cling to an open hand");
    co_await hand.PullTrigger();
    Expect(!hand.Held(), "a click to shake the burr off");

    const Ref<KVRInteractable> bubble = Find<KVRInteractable>("Controls/Bubble");
    co_await hand.Grab(bubble);
    // Each shift starts from where the hand is by then: 10 cm down, and then up to 10 cm above the
    // start.
    for (const float shift : {-0.1f, 0.2f}) {
        co_await hand.Reach(hand.Position() + Axis::Up * shift);
        ExpectNear(bubble->GetTransform().Position(), hand.Position(), 0.002f, "the bubble, in the table and above it");
    }
    co_await hand.Release();
}

Routine RingBell(Hand& hand) {
    const Ref<HingeJoint> bell = Find<HingeJoint>("Controls/Gallows/Bell");
    // Taken while the bell hangs still, because the strike moves its centre of mass.
    const Vector3 body = bell->GetBody()->WorldCenterOfMass();
    co_await hand.Reach(body + Axis::Right * 0.3f);
    int rings = 0;
    // Subscribed only once the hand is in place, so that the approach can't count as a ring. Just
    // the loud sample counts, so a soft touch isn't enough.
    const ScopedSubscription listening = Service<AudioSystem>().OnStarted.Subscribe(
        [&](EventInstance event) { rings += event.Description()->Path.ends_with("C4_loud"); });
    // 22 cm in 0.15 s, a strike of about 1.5 m/s.
    co_await hand.Reach(body + Axis::Right * 0.08f, 0.15f);
    co_await WaitUntil([&] { return rings > 0 && std::abs(bell->Angle()) > 25.0f; }, "the bell to ring and swing",
                       0.5f);
}

}

VESSEN_SCENARIO(Hands, .Name = "hands", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    co_await player.LookAt(Vector3(0.0f, 1.0f, 1.2f), 0.5f);
    player.Shot("table");
    co_await GripThreshold(player.Right, Find<KVRInteractable>("Ball"));
    co_await Shake(player.Right);
    co_await ThrowAndCatch(player);
    // Levers ends with a walk to the panel, and Dials works from that same place.
    co_await Levers(player);
    co_await Dials(player.Right);
    co_await player.WalkTo(Vector3(-1.1f, 0.0f, 0.1f));
    co_await Buttons(player.Right);
    co_await player.LookAt(Find("Controls"));
    player.Shot("dials");
    co_await SpecialItems(player.Right);
    co_await RingBell(player.Left);
    co_await player.WalkTo(Vector3(-0.6f, 0.0f, 0.4f));
    co_await player.LookAt(Vector3(-1.9f, 1.0f, 0.4f));
    player.Shot("items");
    co_await CloneTools(player);
}

}
