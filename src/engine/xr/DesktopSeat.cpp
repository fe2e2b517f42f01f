#include "engine/xr/DesktopSeat.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/KeyCard.h"

namespace vessen::inline engine {
namespace {

constexpr float AimRadius = 0.015f;     ///< m of forgiveness around the line of sight
constexpr float LargestHandle = 0.15f;  ///< m, half the size: a larger trigger is a zone, not a thing to touch

bool IsTouchable(const Collider& collider, const Transform& player) {
    const Vector3 extents = collider.WorldBounds().Extents;
    return !collider.GetTransform().IsChildOf(player) &&
           (!collider.IsTrigger() || std::max({extents.x, extents.y, extents.z}) <= LargestHandle);
}

}

void DesktopSeat::SetTaken(bool value) {
    Service<AppWindow>().SetMouseCaptured(value);
    if (card && !card->IsMarkedForDestruction())
        card->GetGameObject().SetActive(value);
}

void DesktopSeat::Step(SimulatedBody& body) {
    const DesktopState input = TakeInput();
    pilot.Step(body, input, DistanceToSurface(), Time::FixedDeltaTime());

    if (!card) {
        card = Instantiate(Assets::Load<KeyCard>("Assets/Core/Simulator/KeyCard"));
        Scenes::DontDestroyOnLoad(card->GetGameObject());
    }
    if (!std::exchange(cardKeyWasDown, input.Keys.Has(Key::H)) && cardKeyWasDown)
        card->Keys->SetActive(!card->Keys->IsActiveSelf());
    card->TargetRing->SetActive(pilot.HasTarget());
    card->Status->SetText(StatusText());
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

std::optional<float> DesktopSeat::DistanceToSurface() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return std::nullopt;
    Transform& eye = camera->GetTransform();
    const LayerMask ignored = LayerMask::Of("IgnoreRaycast") | LayerMask::Of("Hand") | LayerMask::Of("Punch");
    Physics::SphereCastAll(eye.Position(), AimRadius, eye.Forward(), PilotArm::MaxReach, hits, {~ignored});
    for (const RaycastHit& hit : hits)
        if (hit.Distance > 0.0f && IsTouchable(*hit.HitCollider, eye.Root()))
            return hit.Distance + AimRadius;
    return std::nullopt;
}

std::string_view DesktopSeat::StatusText() const {
    if (!Service<AppWindow>().IsMouseCaptured())
        return "Click to play";
    if (pilot.IsAtEdge())
        return "Edge of the play space: hold Space to teleport";
    return pilot.IsLeftHandActive() ? "Left hand  ·  H for keys" : "Right hand  ·  H for keys";
}

}
