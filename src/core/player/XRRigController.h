#pragma once

#include "core/player/PlayerRig.h"

namespace vessen::inline core {

struct XRControllerInputs;

/// Puts a rig's head and hands where its headset and controllers are.
class XRRigController final : public RigController {
public:
    /// The parent of the head and hands, which the height offset lifts.
    Ref<Transform> CameraFloorOffsetObject;
    /// m: a pointer pose lies ahead of the palm, so the hand goes back along it.
    float OpenXRDevicePositionOffset = 0.2f;

    static void Describe(TypeInfo<XRRigController>& type);
    static Vector3 MirrorPositionAcrossPlane(const Vector3& point, const Plane& plane);
    static Quaternion MirrorRotationAcrossPlane(const Quaternion& rotation, const Vector3& planeNormal);
    static bool OutOfBounds(float value) { return !(std::abs(value) <= 1e6f); }

    void UpdatePose() override;

private:
    void FixedUpdate() override { UpdatePose(); }
    void TrackHand(Transform& hand, const XRControllerInputs& inputs) const;
    void Apply(Transform& part, const InputDevice& device, const Vector3& position, const Quaternion& rotation) const;

    Ref<PlayerRig> rig;
    const XRRigInputState* input = nullptr;
};

}
