#include "engine/xr/ReachMark.h"

#include "engine/render/Camera.h"

namespace vessen::inline engine {
namespace {

constexpr float LowestShadow = 2.5f;  ///< m below the ring, beyond which no shadow is drawn
constexpr float ShadowLift = 0.004f;  ///< m above the surface, so that it does not flicker in it

}

VESSEN_REGISTER(ReachMark);

void ReachMark::Describe(TypeInfo<ReachMark>& type) {
    type.Field("Ring", &ReachMark::Ring).Field("Shadow", &ReachMark::Shadow);
    // After whatever moves the camera.
    type.ExecutionOrder(30000);
}

void ReachMark::Show(const std::optional<Vector3>& inRoom, const TrackedPose& head) {
    point = inRoom;
    seenFrom = head;
}

void ReachMark::LateUpdate() {
    const Ref<Camera> camera = Camera::Main();
    const bool shown = point && camera && !camera->Orthographic;
    Ring->GetGameObject().SetActive(shown);
    Shadow->GetGameObject().SetActive(false);
    if (!shown)
        return;
    // The room is the headset's space; the camera shows it wherever the rig stands in the scene.
    const Transform& eye = camera->GetTransform();
    const Quaternion toScene = eye.Rotation() * Inverse(seenFrom.Rotation);
    const Vector3 at = eye.Position() + toScene * (*point - seenFrom.Position);
    Ring->SetPose(at, eye.Rotation() * Euler(90.0f, 0.0f, 0.0f));

    const LayerMask ignored = LayerMask::Of("IgnoreRaycast") | LayerMask::Of("Hand") | LayerMask::Of("Punch");
    const auto below = Physics::Raycast(at, Axis::Down, LowestShadow, {~ignored, QueryTriggers::Ignore});
    if (!below)
        return;
    Shadow->GetGameObject().SetActive(true);
    Shadow->SetPose(below->Point + below->Normal * ShadowLift, FromToRotation(Axis::Up, below->Normal));
}

}
