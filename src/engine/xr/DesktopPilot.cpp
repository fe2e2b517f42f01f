/*
 * Turns keys and mouse into the head, hands and buttons of a simulated body, one step at a time.
 * Step first settles the head's pose from look, walk and lean, then asks the sighting what that
 * head sees, and only then moves the arms. Look, stride, height and lean ease towards their goals,
 * so they carry over from step to step.
 */
#include "engine/xr/DesktopPilot.h"

#include "engine/xr/SimulatedHeadset.h"

#include <utility>

namespace vessen::inline engine {
namespace {

constexpr float LookPerPixel = 0.12f;   ///< degrees
constexpr float WristPerPixel = 0.4f;   ///< degrees
constexpr float WristPerNotch = 15.0f;  ///< degrees
constexpr float PushPerNotch = 0.06f;   ///< m
constexpr float MaxPitch = 88.0f;       ///< degrees
constexpr float WalkSpeed = 1.3f;       ///< m/s
constexpr float CrouchHeight = 0.85f;   ///< m, of the eyes
constexpr float LowestHead = 0.3f;      ///< m
constexpr float LookLag = 0.02f;        ///< s
constexpr float BodyLag = 0.1f;         ///< s

// Answers -1, 0 or 1; holding both keys gives 0.
float KeyAxis(const KeyboardState& keys, Key negative, Key positive) {
    return static_cast<float>(keys.Has(positive) - keys.Has(negative));
}

Vector3 InsidePlaySpace(const Vector3& point, const Vector3& middle) {
    constexpr float Half = SimulatedBody::PlaySpaceSize / 2.0f;
    return {Clamp(point.x, middle.x - Half, middle.x + Half), point.y,
            Clamp(point.z, middle.z - Half, middle.z + Half)};
}

ArmOrders ReadOrders(const DesktopState& input) {
    const MouseState& mouse = input.Mouse;
    ArmOrders orders{mouse.Buttons.Has(MouseButton::Left), input.Keys.Has(Key::LeftShift), input.Keys.Has(Key::F)};
    // The same keys push the stick up in PressButtons.
    orders.Aim = input.Keys.Has(Key::Space) || input.Keys.Has(Key::UpArrow);
    if (orders.Aim)
        orders.Arc = SimulatedHeadset::TeleportArc();
    // The mouse and wheel serve the wrist or the view and reach, not both: two notches turn the
    // wrist by 30 degrees here, or push the hand 0.12 m otherwise.
    if (input.Keys.Has(Key::Q) || mouse.Buttons.Has(MouseButton::Middle))
        orders.Wrist = {-mouse.Delta.y * WristPerPixel, mouse.Scroll.y * WristPerNotch, -mouse.Delta.x * WristPerPixel};
    else
        orders.Push = mouse.Scroll.y * PushPerNotch;
    return orders;
}

}

void DesktopPilot::Step(SimulatedBody& body, const DesktopState& input, const Sighting& sighting, float seconds) {
    const bool switchDown = input.Keys.Has(Key::Tab);
    // Flips only in the step where Tab goes down, however long it is held.
    leftActive ^= !std::exchange(switchWasDown, switchDown) && switchDown;
    PilotArm& arm = leftActive ? leftArm : rightArm;
    PilotArm& otherArm = leftActive ? rightArm : leftArm;
    const ArmOrders orders = ReadOrders(input);
    const bool clicked = orders.Grab && !std::exchange(grabWasDown, orders.Grab);

    const Vector2 lookedBefore = look;
    Look(orders.Wrist ? Vector2() : input.Mouse.Delta, clicked, seconds);
    const Vector3 stride = Walk(input.Keys, seconds);
    // Leaning along the line of sight brings the hand further without moving the aim.
    lean += (arm.WantedLean() - lean) * Easing(seconds, BodyLag);
    body.Head = HeadPose();
    Sight seen = sighting(body.Head);
    // Sight is measured from the head after leaning, reach from where it would be without the
    // lean. With a lean of 0.2 m and a surface 0.5 m ahead, the hand must reach 0.7 m.
    const bool inReach = seen.Surface && lean + *seen.Surface <= PilotArm::MaxReach;
    // Beyond reach, the arms must not act on the surface; only the mark and panel distances are
    // kept.
    if (!inReach)
        seen = {.Mark = seen.Mark, .Panel = seen.Panel};

    const Gaze gaze{body.Head, lean, seen, stride, look - lookedBefore};
    arm.Steer(leftActive ? body.Left : body.Right, orders, gaze, seconds);
    otherArm.Idle(leftActive ? body.Right : body.Left, gaze, seconds);
    // Read after Steer, which may have closed the hand in this step.
    hasTarget = inReach && !arm.IsClosed();
    const Vector3 ahead = body.Head.Rotation * Axis::Forward;
    const std::optional<float> closing = arm.ClosingReach(gaze, orders.Touch);
    // The lean is taken off again because the head already stands that much further forward.
    closingPoint = closing ? std::optional(body.Head.Position + ahead * (*closing - lean)) : std::nullopt;
    PressButtons(body, input);
}

void DesktopPilot::Look(const Vector2& pixels, bool settle, float seconds) {
    wantedLook.x += pixels.x * LookPerPixel;
    // The goal itself is clamped, so pushing on past 88 degrees stores nothing that must be undone
    // on the way back. Yaw is never wrapped, so easing does not swing round the long way.
    wantedLook.y = Clamp(wantedLook.y - pixels.y * LookPerPixel, -MaxPitch, MaxPitch);
    look = settle ? wantedLook : look + (wantedLook - look) * Easing(seconds, LookLag);
}

Vector3 DesktopPilot::Walk(const KeyboardState& keys, float seconds) {
    const Vector3 heading{KeyAxis(keys, Key::A, Key::D), 0.0f, KeyAxis(keys, Key::S, Key::W)};
    const float ease = Easing(seconds, BodyLag);
    // Only yaw turns the heading, so looking down does not slow the walk. Normalizing keeps
    // diagonals at 1.3 m/s.
    velocity = Lerp(velocity, Euler(0.0f, look.x, 0.0f) * Normalized(heading) * WalkSpeed, ease);
    height = Lerp(height, keys.Has(Key::C) ? CrouchHeight : SimulatedBody::EyeHeight, ease);

    const Vector3 wanted = feet + velocity * seconds;
    const Vector3 before = std::exchange(feet, InsidePlaySpace(wanted, spaceMiddle));
    // A key must be held too, or the speed left over after letting go would still report the edge.
    atEdge = feet != wanted && heading != Vector3();
    // The distance really moved, after the edge has cut it short.
    return feet - before;
}

void DesktopPilot::CentrePlaySpace() {
    spaceMiddle = {feet.x, 0.0f, feet.z};
}

TrackedPose DesktopPilot::HeadPose() const {
    const Quaternion rotation = Euler(look.y, look.x, 0.0f);
    // The feet keep to the play space, but a lean may carry the head over its edge, or the hand would close short.
    Vector3 position = feet + Axis::Up * height + rotation * Axis::Forward * lean;
    // Leaning while looking steeply down could otherwise bring the head to the floor.
    position.y = std::max(position.y, LowestHead);
    return {position, rotation};
}

void DesktopPilot::PressButtons(SimulatedBody& body, const DesktopState& input) const {
    const KeyboardState& keys = input.Keys;
    // These four belong to fixed hands, whichever one the mouse has.
    body.Left.Primary = keys.Has(Key::R);
    body.Left.Secondary = keys.Has(Key::X);
    body.Right.Primary = keys.Has(Key::E);
    body.Right.Secondary = keys.Has(Key::B);

    // Space overrides the vertical arrows. With Right held as well, the stick is (1, 1),
    // normalized below to about (0.71, 0.71).
    const Vector2 stick{KeyAxis(keys, Key::LeftArrow, Key::RightArrow),
                        keys.Has(Key::Space) ? 1.0f : KeyAxis(keys, Key::DownArrow, Key::UpArrow)};
    for (SimulatedController* hand : {&body.Left, &body.Right}) {
        // The idle hand is written too, so what it held down is let go when the hands are
        // switched.
        const bool active = (hand == &body.Left) == leftActive;
        const bool pulled = active && input.Mouse.Buttons.Has(MouseButton::Right);
        hand->Trigger = pulled ? 1.0f : 0.0f;
        hand->Stick = active ? Normalized(stick) : Vector2();
        hand->StickClick = active && keys.Has(Key::V);
        hand->Menu = active && keys.Has(Key::M);
    }
}

}
