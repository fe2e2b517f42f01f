#pragma once

#include "engine/xr/SimulatedBody.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline core {
class VRTeleporter;
}

namespace vessen::inline script {

class Player;

/// A point in the world: a fixed one, or an object's, wherever that goes.
class Spot {
public:
    Spot(const Vector3& point) : offset(point) {}
    Spot(float x, float y, float z) : offset(x, y, z) {}
    template <class T>
    Spot(const Ref<T>& object) : anchor(object->GetTransform()) {}

    /// Shifted along the world's axes.
    Spot operator+(const Vector3& shift) const;
    Vector3 Now() const { return anchor.WasSet() ? anchor->Position() + offset : offset; }

private:
    Ref<Transform> anchor;
    Vector3 offset;
};

enum class Button { Primary, Secondary, StickClick, Menu };

/// One of the scripted player's hands. All it can do is move a simulated controller and work its buttons.
/// Durations are seconds; without one, a motion takes as long as a brisk person would.
/// The part of a lever's handle that a hand takes: the one furthest from its hinge.
Ref<Collider> LeverKnob(const KVRLever& lever);

class Hand {
public:
    Hand(Player& player, bool isLeft) : player(player), isLeft(isLeft) {}

    SimulatedController& Controller() const;
    /// For reading what the game makes of it.
    KVRHand& InGame() const;
    Ref<KVRInteractable> Held() const { return InGame().CurrentlyInteracting; }
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// For the next step. The body steps and stoops after a hand that goes beyond arm's length.
    void Place(const Vector3& position);
    void Orient(const Quaternion& rotation);

    /// Eases there in a straight line.
    Routine Reach(Spot to, std::optional<float> seconds = {});
    /// Along a path that is given for 0 to 1, at the path's own pace.
    Routine Follow(std::function<Vector3(float)> path, float seconds);
    /// Swings about an axis, as on a lever or a crank.
    Routine Swing(Vector3 pivot, Vector3 axis, float degrees, float seconds);
    Routine Turn(Quaternion to, float seconds = 0.2f);
    Routine PointAt(Spot target, float seconds = 0.2f);
    /// Back beside the body, pointing ahead.
    Routine Rest();

    Routine Squeeze();
    Routine Release();
    /// Reaches and squeezes, and fails the scenario when that takes nothing.
    Routine Grab(Spot at, std::optional<float> seconds = {});
    /// Moves so that what it holds, not the hand, arrives there.
    Routine Carry(Spot to, std::optional<float> seconds = {});
    /// Speeds up from where it is to this velocity and lets go.
    Routine Fling(Vector3 velocity);
    /// Lobs what it holds so that, without drag, it is at the target so long after leaving the hand.
    Routine Throw(Spot target, float flightSeconds);

    /// Takes a lever's knob, swings it to the far end of its travel and lets go. Fails the scenario unless it got
    /// there, or, without `mustArrive`, unless it at least took hold.
    Routine Pull(Ref<KVRLever> lever, float seconds = 0.4f, bool mustArrive = true);
    /// Presses down on something with the open hand from above, so many metres deep, and lifts off again.
    Routine Poke(Spot top, float depth);

    Routine Press(Button button, float seconds = 0.1f);
    Routine PullTrigger(float seconds = 0.1f);
    /// Pushes the stick and lets it spring back.
    Routine Flick(Vector2 direction, float seconds = 0.1f);

    /// Points the laser at a menu's widget, and pulls the trigger.
    Routine Click(Spot target);

    VRTeleporter& Teleporter() const;
    /// Pushes the stick forward, and turns until the arc passes through the point.
    Routine AimArc(Spot target);
    /// Lets go of the arc, and fails the scenario unless that teleports the player.
    Routine Jump();

private:
    Player& player;
    bool isLeft;
};

/// Takes a wheel by its rim, above its hub, and turns it about its face.
Routine TurnWheel(Hand& hand, Ref<Transform> wheel, float degrees);

}
