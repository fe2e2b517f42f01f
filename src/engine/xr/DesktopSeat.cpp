#include "engine/xr/DesktopSeat.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/KeyCard.h"
#include "engine/xr/ReachMark.h"

namespace vessen::inline engine {
namespace {

constexpr float AimRadius = 0.015f;     ///< m of forgiveness around the line of sight
constexpr float HandleRadius = 0.055f;  ///< m: the same for a small thing that moves, which a hand takes from this far
constexpr float LargestHandle = 0.2f;   ///< m, half the size: a larger trigger is a zone, not a thing to touch
constexpr float PastHand = 0.6f;        ///< m: what is being wound up for a throw is nearer than this
constexpr float FurthestMark = 5.0f;    ///< m
constexpr float HeldRadius = 0.2f;      ///< m from a closed hand, within which a loose thing is taken to be in it
/// m that the room moves in the world from one step to the next, beyond which it was a teleport, not a ride
constexpr float TeleportedBy = 0.25f;
/// s that the dot stays off a panel before the list of keys comes back, so that it does not blink between panels
constexpr float PanelLeftSeconds = 1.0f;

bool IsSmall(const Collider& collider) {
    const Vector3 extents = collider.WorldBounds().Extents;
    return std::max({extents.x, extents.y, extents.z}) <= LargestHandle;
}

bool IsTouchable(const Collider& collider) {
    return !collider.IsTrigger() || IsSmall(collider);
}

bool IsHandle(const Collider& collider) {
    return collider.AttachedRigidbody() && IsSmall(collider);
}

}

void DesktopSeat::SetTaken(bool value) {
    Service<AppWindow>().SetMouseCaptured(value);
    if (card && !card->IsMarkedForDestruction())
        card->GetGameObject().SetActive(value);
    if (mark && !mark->IsMarkedForDestruction())
        mark->GetGameObject().SetActive(value);
}

void DesktopSeat::Step(SimulatedBody& body) {
    const DesktopState input = TakeInput();
    // The camera still stands where the head was in the last step; the pilot asks what the head sees where it is now.
    const TrackedPose before = body.Head;
    FollowTeleports(before);
    std::optional<Sight> seen;
    pilot.Step(
        body, input, [&](const TrackedPose& head) { return *(seen = Look(body, before, head)); },
        Time::FixedDeltaTime());
    if (!pilot.IsHolding())
        carried = lookedAt;
    // A menu's panels fill the view, and the list of keys would cover some of them.
    secondsOffPanel = seen && seen->Panel ? 0.0f : secondsOffPanel + Time::FixedDeltaTime();

    if (!card) {
        card = Instantiate(Assets::Load<KeyCard>("Assets/Core/Simulator/KeyCard"));
        Scenes::DontDestroyOnLoad(card->GetGameObject());
        mark = Instantiate(Assets::Load<ReachMark>("Assets/Core/Simulator/ReachMark"));
        Scenes::DontDestroyOnLoad(mark->GetGameObject());
    }
    mark->Show(IsAtPanel() ? std::nullopt : pilot.ClosingPoint(), body.Head);
    if (!std::exchange(cardKeyWasDown, input.Keys.Has(Key::H)) && cardKeyWasDown)
        keysWanted = !keysWanted;
    card->Keys->SetActive(keysWanted && !IsAtPanel());
    card->TargetRing->SetActive(pilot.HasTarget());
    card->Status->SetText(StatusText());
}

void DesktopSeat::FollowTeleports(const TrackedPose& head) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const Transform& eye = camera->GetTransform();
    const Vector3 roomMiddle = eye.Position() - eye.Rotation() * Inverse(head.Rotation) * head.Position;
    if (lastRoomMiddle && Distance(*lastRoomMiddle, roomMiddle) > TeleportedBy)
        pilot.CentrePlaySpace();
    lastRoomMiddle = roomMiddle;
}

DesktopState DesktopSeat::TakeInput() {
    DesktopState input = Service<WindowInput>().State();
    AppWindow& window = Service<AppWindow>();
    const bool clicking = input.Mouse.Buttons.Has(MouseButton::Left);
    if (input.Keys.Has(Key::Escape)) {
        window.SetMouseCaptured(false);
    } else if (clicking && !window.IsMouseCaptured()) {
        window.SetMouseCaptured(true);
        capturingClick = true;
    }
    capturingClick &= clicking;
    if (capturingClick || !window.IsMouseCaptured())
        input.Mouse = {};
    return input;
}

Sight DesktopSeat::Look(const SimulatedBody& body, const TrackedPose& before, const TrackedPose& head) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return {};
    Transform& eye = camera->GetTransform();
    // The room's turn in the world, which takes the head's pose of this step to where the camera will follow it.
    const Quaternion toWorld = eye.Rotation() * Inverse(before.Rotation);
    const Quaternion toRoom = Inverse(toWorld);
    const SimulatedController& hand = pilot.IsLeftHandActive() ? body.Left : body.Right;
    closedHand = pilot.IsHolding() ? std::optional(eye.Position() + toWorld * (hand.Pose.Position - before.Position))
                                   : std::nullopt;
    const Ray sight{eye.Position() + toWorld * (head.Position - before.Position),
                    toWorld * head.Rotation * Axis::Forward};
    Sight seen;
    if (const std::optional<RaycastHit> mark = Cast(sight, eye.Root(), AimRadius, PastHand, FurthestMark, IsTouchable))
        seen.Mark = mark->Distance;
    if (const CanvasHit panel = Canvas::Raycast(sight))
        seen.Panel = panel.Distance;

    std::optional<RaycastHit> hit = Cast(sight, eye.Root(), AimRadius, 0.0f, PilotArm::MaxReach, IsTouchable);
    // A near miss of a knob or a fruit is not meant for whatever lies behind it, be it scenery or the door that the
    // knob is on.
    if (!hit || !IsHandle(*hit->HitCollider))
        if (const auto handle =
                Cast(sight, eye.Root(), HandleRadius, 0.0f, hit ? hit->Distance : PilotArm::MaxReach, IsHandle))
            hit = handle;
    lookedAt = hit ? hit->HitCollider->AttachedRigidbody() : nullptr;
    if (!hit)
        return seen;
    // How far along the line of sight the thing itself is: a wide cast touches a knob that the line passes by short of
    // it, and a hand that closed there would close on nothing.
    seen.Surface = std::max(hit->Distance, Dot(hit->Point - sight.Origin, sight.Direction));
    seen.IsHandle = IsHandle(*hit->HitCollider);
    seen.CanMove = static_cast<bool>(lookedAt);

    if (const Ref<HingeJoint> joint = lookedAt ? lookedAt->GetComponent<HingeJoint>() : nullptr) {
        const Transform& arm = joint->GetTransform();
        seen.Hinge = Ray{head.Position + toRoom * (arm.TransformPoint(joint->Anchor()) - sight.Origin),
                         toRoom * arm.TransformDirection(Normalized(joint->Axis()))};
    }
    return seen;
}

std::optional<RaycastHit> DesktopSeat::Cast(const Ray& sight, const Transform& rig, float radius, float from, float to,
                                            bool (*accept)(const Collider&)) {
    const LayerMask ignored = LayerMask::Of("IgnoreRaycast") | LayerMask::Of("Hand") | LayerMask::Of("Punch");
    Physics::SphereCastAll(sight.Origin + sight.Direction * from, radius, sight.Direction, to - from, hits, {~ignored});
    for (RaycastHit hit : hits) {
        if (hit.Distance > 0.0f && !IsHeld(*hit.HitCollider) && !hit.HitCollider->GetTransform().IsChildOf(rig) &&
            accept(*hit.HitCollider)) {
            hit.Distance += from + radius;
            return hit;
        }
    }
    return std::nullopt;
}

bool DesktopSeat::IsHeld(const Collider& collider) const {
    const Ref<Rigidbody> body = collider.AttachedRigidbody();
    if (!closedHand || !body)
        return false;
    // A thing that the hand was given, not the one it closed on, is loose and close by.
    return body == carried || (!body->IsKinematic() && Distance(body->Position(), *closedHand) < HeldRadius);
}

bool DesktopSeat::IsAtPanel() const {
    return secondsOffPanel < PanelLeftSeconds;
}

std::string_view DesktopSeat::StatusText() const {
    if (!Service<AppWindow>().IsMouseCaptured())
        return "Click to play";
    if (pilot.IsAtEdge())
        return "Edge of the play space: hold Space to teleport";
    if (IsAtPanel())
        return "Right button: click";
    return pilot.IsLeftHandActive() ? "Left hand  ·  H for keys" : "Right hand  ·  H for keys";
}

}
