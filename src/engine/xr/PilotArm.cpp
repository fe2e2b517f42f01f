#include "engine/xr/PilotArm.h"

namespace vessen::inline engine {
namespace {

// Places are in the head's space, for the right hand.
constexpr Vector3 RestPlace{0.17f, -0.19f, 0.4f};
/// Lower while the stick is pushed, so that a hint hovering over the hand keeps clear of where the arc comes down.
constexpr Vector3 AimPlace{0.17f, -0.4f, 0.35f};
/// The other hand's, low and wide, so that a hint hovering over it keeps clear of what the dot is on.
constexpr Vector3 AsidePlace{0.3f, -0.22f, 0.38f};
constexpr Vector3 WindUpPlace{0.1f, -0.1f, 0.22f};
constexpr Vector3 Slant{-0.6f, 0.5f, 1.0f};
/// m at which a resting or throwing hand's aim meets the line of sight, if no panel
constexpr float AimDistance = 2.0f;

constexpr float MinReach = 0.2f;        ///< m
constexpr float FreeReach = 0.6f;       ///< m at which an empty hand closes in the air, until the wheel moves it
constexpr float GrabStandOff = 0.03f;   ///< m short of the surface, so as not to knock the thing away
constexpr float TouchDepth = 0.02f;     ///< m past the surface, so as to press a button
constexpr float Arrived = 0.02f;        ///< m from its goal
constexpr float CarryAngle = 30.0f;     ///< degrees that the gaze turns before a thing counts as taken from its place
constexpr float DrawInSpeed = 1.5f;     ///< m/s at which a carried thing comes to arm's length
constexpr float CarryStandOff = 0.06f;  ///< m short of the surface that a carried thing is held over

constexpr float Lag = 0.05f;             ///< s
constexpr float MaxSpeed = 5.5f;         ///< m/s
constexpr float SqueezeSeconds = 0.05f;  ///< from open to closed
constexpr float PatienceSeconds = 0.6f;  ///< after which it counts as arrived wherever it is
constexpr float MinHoldSeconds = 0.12f;
constexpr float LetGoSeconds = 0.2f;  ///< that it stays, so that what it drops falls straight

constexpr float MinThrowSpeed = 2.5f;  ///< m/s
constexpr float ChargeSeconds = 1.0f;  ///< of winding up, for a throw at MaxSpeed
constexpr float ThrowLift = 0.2f;      ///< m of rise for each metre, against the drop
constexpr float SwingLength = 0.5f;    ///< m at full speed before the hand opens
constexpr float Gravity = 9.81f;       ///< m/s²
constexpr float NearestMark = 1.0f;    ///< m: the swing itself would pass anything nearer

constexpr float HighestArc = 45.0f;  ///< degrees up: the furthest that an arc goes, for a dot beyond its reach

constexpr float LeaveHingeAngle = 45.0f;  ///< degrees that the gaze strays from a handle before the hand follows it

/// The flatter throw that covers this way, as fast as asked or as it must be. Out of range, it gets as near as it can.
Vector3 LobVelocity(const Vector3& way, float wantedSpeed) {
    const Vector3 level = ProjectOnPlane(way, Axis::Up);
    const float leastSpeed = std::sqrt(Gravity * (way.y + Length(way)));
    const float speed = std::min(std::max(wantedSpeed, 1.05f * leastSpeed), MaxSpeed), square = speed * speed;
    const float spare = square * square - Gravity * (Gravity * LengthSquared(level) + 2.0f * way.y * square);
    return Normalized(level * Gravity + Axis::Up * (square - std::sqrt(std::max(spare, 0.0f)))) * speed;
}

}

PilotArm::PilotArm(float side) : side(side), depth(FreeReach) {}

void PilotArm::Steer(SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze, float seconds) {
    aside = false;
    Drive(hand, orders, gaze, seconds);
}

void PilotArm::Drive(SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze, float seconds) {
    aiming = orders.Aim;
    ChooseMode(hand, orders, gaze);
    grabWasDown = orders.Grab;
    if (hinge)
        LeadRoundHinge(orders, gaze);
    else
        ChooseReach(orders, gaze, seconds);
    if (orders.Wrist)
        wrist += *orders.Wrist;
    else if (mode == Mode::Resting)
        wrist *= 1.0f - Easing(seconds, 4.0f * Lag);
    Move(hand, orders, gaze, seconds);
}

void PilotArm::Idle(SimulatedController& hand, const Gaze& gaze, float seconds) {
    grabWasDown = false;
    if (mode != Mode::Holding && !(mode == Mode::Out && byWheel)) {
        aside = true;
        Drive(hand, {}, gaze, seconds);
        return;
    }
    keepsHold = mode == Mode::Holding;
    const Vector3 fromHead = hand.Pose.Position + gaze.Stride - gaze.Head.Position;
    hand.Pose.Position = gaze.Head.Position + ClampLength(fromHead, Length);
}

float PilotArm::WantedLean() const {
    const bool reaching = mode != Mode::Resting && mode != Mode::WindingUp && mode != Mode::Swinging;
    return reaching ? std::max(0.0f, reach - Length) : 0.0f;
}

void PilotArm::Enter(Mode next) {
    if (next == Mode::Resting || next == Mode::LettingGo)
        byWheel = keepsHold = closed = false;
    slanted &= next != Mode::Resting;
    closingOn.reset();
    if (next == Mode::Holding)
        closed = true;
    hinge.reset();
    mode = next;
    modeSeconds = 0.0f;
}

void PilotArm::ChooseMode(const SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze) {
    const bool clicked = orders.Grab && !grabWasDown;
    const bool there = Distance(hand.Pose.Position, Goal(hand, gaze)) < Arrived && gaze.Lean > WantedLean() - Arrived;
    const bool arrived = there || modeSeconds > PatienceSeconds;
    if (orders.Throw && (mode == Mode::Resting || mode == Mode::Out || mode == Mode::Holding)) {
        Enter(Mode::WindingUp);
        return;
    }

    switch (mode) {
    case Mode::Resting:
    case Mode::Out:
        if (clicked)
            Enter(Mode::Closing);
        else if (const bool out = orders.Touch || orders.Push != 0.0f || byWheel; out != (mode == Mode::Out))
            Enter(out ? Mode::Out : Mode::Resting);
        break;
    case Mode::Closing:
        slanted |= gaze.Seen.IsHandle;
        if (arrived) {
            const std::optional<Ray> thingHinge = closingOn ? closingOn->Hinge : gaze.Seen.Hinge;
            Enter(Mode::Holding);
            grabDirection = gaze.Head.Rotation * Axis::Forward;
            byWheel = carrying = false;
            hinge = thingHinge;
            onHinge = hand.Pose.Position;
        }
        break;
    case Mode::Holding:
        keepsHold &= !clicked;
        if (!orders.Grab && !keepsHold && modeSeconds > MinHoldSeconds)
            Enter(Mode::LettingGo);
        break;
    case Mode::WindingUp:
        if (!orders.Throw && arrived)
            BeginSwing(hand, gaze);
        break;
    case Mode::Swinging:
        if (modeSeconds * engine::Length(swingVelocity) >= SwingLength)
            Enter(Mode::LettingGo);
        break;
    case Mode::LettingGo:
        if (clicked || modeSeconds > LetGoSeconds)
            Enter(clicked ? Mode::Closing : Mode::Resting);
        break;
    }
}

void PilotArm::ChooseReach(const ArmOrders& orders, const Gaze& gaze, float seconds) {
    if (mode == Mode::Holding) {
        if (orders.Push != 0.0f) {
            byWheel = true;
            reach += orders.Push;
        } else {
            // A lever keeps the lean that reached it. A fruit goes over what is looked at within reach, so that letting
            // go drops it there; looked away from everything, it is drawn in, and the head comes upright again.
            // It is also taken once the gaze comes onto something nearer than the hand, as a plunger held to the
            // globe beside its cup, which it would otherwise go into.
            const bool intoIt = gaze.Seen.Surface && gaze.Lean + *gaze.Seen.Surface < reach;
            carrying |= intoIt || Angle(grabDirection, gaze.Head.Rotation * Axis::Forward) > CarryAngle;
            if (carrying && !byWheel) {
                const float over = gaze.Seen.Surface ? gaze.Lean + *gaze.Seen.Surface - CarryStandOff : Length;
                if (gaze.Seen.Surface || reach > Length)
                    reach = MoveTowards(reach, over, DrawInSpeed * seconds);
            }
        }
    } else if (mode == Mode::Out || mode == Mode::Closing) {
        if (orders.Push != 0.0f) {
            depth = Clamp(depth + orders.Push, MinReach, MaxReach);
            // Scrolled all the way in, it comes back to rest.
            byWheel = orders.Push > 0.0f || depth > MinReach;
        }
        // The hand keeps to the thing that it set out for, even if the gaze moves on to another: a slow picture
        // shows it late, and a drag often begins before the hand has closed.
        if (!closingOn && GoesToThing(gaze, orders.Touch) && mode == Mode::Closing) {
            reach = EmptyReach(gaze, true, orders.Touch);
            closingOn = ClosingTarget{gaze.Head.Position + gaze.Head.Rotation * Axis::Forward * (reach - gaze.Lean),
                                      gaze.Seen.Hinge};
        } else if (closingOn) {
            const Vector3 unleaned = gaze.Head.Position - gaze.Head.Rotation * Axis::Forward * gaze.Lean;
            reach = Distance(unleaned, closingOn->Point);
        } else {
            reach = EmptyReach(gaze, mode == Mode::Closing, orders.Touch);
        }
    } else {
        return;
    }
    reach = Clamp(reach, MinReach, MaxReach);
}

bool PilotArm::GoesToThing(const Gaze& gaze, bool touching) {
    return gaze.Seen.Surface && (gaze.Seen.CanMove || touching);
}

float PilotArm::EmptyReach(const Gaze& gaze, bool closing, bool touching) const {
    const std::optional<float>& surface = gaze.Seen.Surface;
    if (GoesToThing(gaze, touching))
        return gaze.Lean + *surface + (closing ? -GrabStandOff : TouchDepth);
    if (!surface)
        return depth;
    // Once the wheel has set a depth, the hand keeps to it, short of what lies beyond.
    const float onSurface = gaze.Lean + *surface - GrabStandOff;
    return byWheel ? std::min(depth, onSurface) : onSurface;
}

std::optional<float> PilotArm::ClosingReach(const Gaze& gaze, bool touching) const {
    const bool empty = mode == Mode::Resting || mode == Mode::Out || mode == Mode::Closing;
    if (!empty || aiming || GoesToThing(gaze, touching))
        return std::nullopt;
    return Clamp(EmptyReach(gaze, true, touching), MinReach, MaxReach);
}

void PilotArm::LeadRoundHinge(const ArmOrders& orders, const Gaze& gaze) {
    // Looking down also draws the handle in, since a lever that comes towards the eye hardly moves in the view.
    const Vector2 swept = gaze.Turn * DegToRad * reach;
    const Vector3 drag = gaze.Stride + gaze.Head.Rotation * Vector3(swept.x, -swept.y, orders.Push - swept.y);
    const Vector3 arm = onHinge - hinge->Origin, tangent = Cross(hinge->Direction, arm);
    const float radians = Dot(drag, tangent) / std::max(LengthSquared(tangent), Arrived * Arrived);
    onHinge = hinge->Origin + AngleAxis(radians * RadToDeg, hinge->Direction) * arm;

    const Vector3 fromHead = onHinge - gaze.Head.Position;
    reach = Clamp(gaze.Lean + engine::Length(fromHead), MinReach, MaxReach);
    if (Angle(fromHead, gaze.Head.Rotation * Axis::Forward) > LeaveHingeAngle)
        hinge.reset();
}

void PilotArm::BeginSwing(const SimulatedController& hand, const Gaze& gaze) {
    const Vector3 from = hand.Pose.Position, ahead = gaze.Head.Rotation * Axis::Forward;
    const float speed = Lerp(MinThrowSpeed, MaxSpeed, modeSeconds / ChargeSeconds);
    const Vector3 toAim = gaze.Head.Position + ahead * AimDistance - from;
    swingVelocity = Normalized(Normalized(toAim) + Axis::Up * ThrowLift) * speed;
    // Where the hand opens depends on the direction in turn; a few rounds settle both.
    if (const std::optional<float> mark = gaze.Seen.Mark; mark > NearestMark)
        for (int round = 0; round < 6; ++round)
            swingVelocity =
                LobVelocity(gaze.Head.Position + ahead * *mark - from - Normalized(swingVelocity) * SwingLength, speed);
    reach = FreeReach;
    Enter(Mode::Swinging);
}

Vector3 PilotArm::Goal(const SimulatedController& hand, const Gaze& gaze) const {
    const auto fromHead = [&](const Vector3& place) {
        return gaze.Head.Position + gaze.Head.Rotation * (place * Vector3(side, 1.0f, 1.0f));
    };
    if (mode == Mode::Resting)
        return fromHead(RestingPlace());
    if (mode == Mode::WindingUp)
        return fromHead(WindUpPlace);
    if (mode == Mode::LettingGo)
        return hand.Pose.Position;
    if (hinge)
        return gaze.Head.Position + ClampLength(onHinge - gaze.Head.Position, Length + Arrived);
    if (closingOn)
        return gaze.Head.Position + ClampLength(closingOn->Point - gaze.Head.Position, Length);
    return fromHead(Axis::Forward * Clamp(reach - gaze.Lean, MinReach, Length));
}

Quaternion PilotArm::Pointing(const ArmOrders& orders, const Gaze& gaze, const Vector3& from) const {
    const Vector3 mirror(side, 1.0f, 1.0f);
    // An aiming hand throws its arc onto what the dot is on, or, with nothing there, along the line of sight.
    if (mode == Mode::Resting && orders.Aim && orders.Arc) {
        const Vector3 ahead = gaze.Head.Rotation * Axis::Forward;
        const Vector3 way = gaze.Seen.Mark ? gaze.Head.Position + ahead * *gaze.Seen.Mark - from : ahead;
        const float elevation = gaze.Seen.Mark
                                    ? FlatterElevation(way, orders.Arc->Speed, orders.Arc->Gravity).value_or(HighestArc)
                                    : std::asin(Clamp(ahead.y, -1.0f, 1.0f)) * RadToDeg;
        const Quaternion inRoom = Euler(orders.Arc->Tilt - elevation, std::atan2(way.x, way.z) * RadToDeg, 0.0f);
        return Inverse(gaze.Head.Rotation) * inRoom;
    }
    // A resting hand's pointer meets the dot on a panel, so that a click goes to what the dot is on.
    if (mode == Mode::Resting)
        return LookRotation(Axis::Forward * gaze.Seen.Panel.value_or(AimDistance) - RestingPlace() * mirror);
    return slanted && !orders.Aim ? LookRotation(Slant * mirror) : IdentityRotation;
}

const Vector3& PilotArm::RestingPlace() const {
    return aiming ? AimPlace : aside ? AsidePlace : RestPlace;
}

void PilotArm::Move(SimulatedController& hand, const ArmOrders& orders, const Gaze& gaze, float seconds) {
    Vector3& position = hand.Pose.Position;
    position += gaze.Stride;
    if (mode == Mode::Swinging)
        position += swingVelocity * seconds;
    else
        position += ClampLength((Goal(hand, gaze) - position) * Easing(seconds, Lag), MaxSpeed * seconds);

    // An aiming hand turns at once, so that its arc keeps up with the dot.
    const Quaternion pointing = gaze.Head.Rotation * Pointing(orders, gaze, position) * Euler(wrist);
    hand.Pose.Rotation = orders.Arc ? pointing : Slerp(hand.Pose.Rotation, pointing, Easing(seconds, Lag));
    // It opens at once, so that a throw leaves at the swing's full speed.
    hand.Grip = closed ? MoveTowards(hand.Grip, 1.0f, seconds / SqueezeSeconds) : 0.0f;
    modeSeconds += seconds;
}

}
