#pragma once

#include "engine/math/Math.h"
#include "engine/xr/SimulatedBody.h"

#include <optional>

namespace vessen::inline engine {

/// How the teleport arc of a pushed stick leaves the hand.
struct StickArc {
    float Speed = 0.0f;    ///< m/s
    float Tilt = 0.0f;     ///< degrees up from the hand's forward
    float Gravity = 0.0f;  ///< m/s²
};

/// What the person at the mouse asks of a hand in one step.
struct ArmOrders {
    bool Grab = false;
    bool Touch = false;
    bool Throw = false;
    /// The stick is pushed, so the hand has to point where the head looks.
    bool Aim = false;
    /// While it aims, the arc that it throws, so that the hand can point it at the dot.
    std::optional<StickArc> Arc;
    float Push = 0.0f;  ///< m outwards
    /// Degrees of pitch, yaw and roll to add, while the wrist is being turned.
    std::optional<Vector3> Wrist;
};

/// What lies along the line of sight.
struct Sight {
    std::optional<float> Surface;  ///< m from the head to what a hand would go to
    bool IsHandle = false;         ///< it is small and can move
    /// It has a body of its own, so a hand goes to it to take it. An empty hand stops short of scenery.
    bool CanMove = false;
    std::optional<Ray> Hinge;    ///< the axis that it turns about, in the room
    std::optional<float> Mark;   ///< m from the head to what a throw would be meant for
    std::optional<float> Panel;  ///< m from the head to a panel that a pointing hand can click
};

/// The head, as an arm needs to know it.
struct Gaze {
    TrackedPose Head;
    float Lean = 0.0f;  ///< m that the head has moved along its line of sight
    Sight Seen;
    Vector3 Stride;  ///< m walked in this step
    Vector2 Turn;    ///< degrees to the right and down in this step
};

/// Moves one simulated hand. It rests low in the view, goes out along the line of sight to the thing looked at, or to
/// the depth that the wheel set where there is none, closes once it is there, and then carries what it holds over what
/// is looked at, or leads it round its hinge.
class PilotArm {
public:
    static constexpr float Length = 0.8f;    ///< m from the eyes
    static constexpr float MaxReach = 1.8f;  ///< m with a lean: from standing, just enough for the floor

    /// -1 for the left, 1 for the right.
    explicit PilotArm(float side);

    /// For the hand that the mouse has.
    void Steer(SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze, float seconds);
    /// For the other: it stays where it is if it holds something or was put there by the wheel, and else rests aside.
    void Idle(SimulatedController& hand, const Gaze& gaze, float seconds);
    /// How far the head has to lean for this hand to get where it is going, in metres.
    float WantedLean() const;
    bool IsClosed() const { return closed; }
    /// Where an empty hand closes, or would close at a click, when that is in the air or against scenery: m along the
    /// line of sight from where the head is when it does not lean. None while it goes to a thing, holds or throws.
    std::optional<float> ClosingReach(const Gaze& gaze, bool touching) const;

private:
    enum class Mode { Resting, Out, Closing, Holding, WindingUp, Swinging, LettingGo };
    struct ClosingTarget {
        Vector3 Point;
        std::optional<Ray> Hinge;
    };

    void Drive(SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze, float seconds);
    void Enter(Mode next);
    void ChooseMode(const SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze);
    void ChooseReach(const ArmOrders& orders, const Gaze& gaze, float seconds);
    /// Where an empty hand goes along the line of sight: to the thing looked at, or else to the depth that the wheel
    /// set, short of any scenery in the way.
    float EmptyReach(const Gaze& gaze, bool closing, bool touching) const;
    static bool GoesToThing(const Gaze& gaze, bool touching);
    void LeadRoundHinge(const ArmOrders& orders, const Gaze& gaze);
    void BeginSwing(const SimulatedController& hand, const Gaze& gaze);
    Vector3 Goal(const SimulatedController& hand, const Gaze& gaze) const;
    void Move(SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze, float seconds);
    Quaternion Pointing(const ArmOrders& orders, const Gaze& gaze, const Vector3& from) const;
    /// Where it rests in the head's space, for the right hand.
    const Vector3& RestingPlace() const;

    float side;
    Mode mode = Mode::Resting;
    float modeSeconds = 0.0f;
    float reach = 0.0f;    ///< m from where the head is when it does not lean
    float depth;           ///< m from the head at which an empty hand closes in the air; the wheel sets it
    bool byWheel = false;  ///< the wheel has put it out, so it stays out
    bool closed = false;
    bool grabWasDown = false;
    bool keepsHold = false;  ///< it was left holding, and lets go at the end of the next click
    bool carrying = false;   ///< what it took has left its place
    bool slanted = false;    ///< it came in from the side, so as not to hide what it takes
    bool aiming = false;     ///< its stick is pushed
    bool aside = false;      ///< the mouse has the other hand
    Vector3 grabDirection;
    std::optional<Ray> hinge;  ///< of what it holds
    Vector3 onHinge;           ///< its place on the circle about that
    /// The thing that it closes on, as last seen, in the room.
    std::optional<ClosingTarget> closingOn;
    Vector3 wrist;          ///< degrees
    Vector3 swingVelocity;  ///< m/s
};

/// The share of the way to its goal that something covers in a step, when it lags by so many seconds.
inline float Easing(float seconds, float lag) {
    return 1.0f - std::exp(-seconds / lag);
}

}
