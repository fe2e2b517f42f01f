/*
 * Copies the poses of the headset and controllers onto a rig's head and hands in each fixed step,
 * mirrored if the replay asks for it. UpdatePose fetches the rig's input, sets the floor height,
 * and sends each present device through Apply, which drops unusable values. TrackHand and Apply
 * rely on the input that UpdatePose has just stored.
 */
#include "core/player/XRRigController.h"

#include "core/player/XRRigInputState.h"

namespace vessen::inline core {
namespace {

bool IsUsable(const Quaternion& rotation) {
    // A unit quaternion has a squared length of 1, so the limit leaves room for rounding. NaN
    // fails the comparison and counts as unusable.
    return Dot(rotation, rotation) <= 2.0f;
}

}

VESSEN_REGISTER(XRRigController);

void XRRigController::Describe(TypeInfo<XRRigController>& type) {
    type.Field("CameraFloorOffsetObject", &XRRigController::CameraFloorOffsetObject)
        .Field("OpenXRDevicePositionOffset", &XRRigController::OpenXRDevicePositionOffset);
}

Vector3 XRRigController::MirrorPositionAcrossPlane(const Vector3& point, const Plane& plane) {
    // Goes to the closest point on the plane and as far again beyond it: across the plane z = 0,
    // (1, 2, 3) becomes (1, 2, -3).
    return point + 2.0f * (plane.ClosestPoint(point) - point);
}

Quaternion XRRigController::MirrorRotationAcrossPlane(const Quaternion& rotation, const Vector3& planeNormal) {
    const Vector3 normal = Normalized(planeNormal);
    // A reflection is not itself a rotation, so the forward and up axes are reflected and a proper
    // rotation is built from them. No turn, mirrored along forward, becomes a half turn about up.
    return LookRotation(Reflect(rotation * Axis::Forward, normal), Reflect(rotation * Axis::Up, normal));
}

void XRRigController::UpdatePose() {
    if (!rig)
        rig = GetComponent<PlayerRig>();
    // Fetched anew at each update, because the rig owns the input and Initialize can replace it.
    input = rig->XRInput();
    if (!input)
        throw Error("The rig's input is not that of a headset.");

    // Comes before the parts are placed, since a mirrored position passes through the parent's
    // world pose.
    if (const Ref<Transform> floor = CameraFloorOffsetObject)
        floor->SetLocalPosition({floor->LocalPosition().x, input->HeightOffset, floor->LocalPosition().z});
    if (const XRHMD* head = input->Head.Device())
        Apply(rig->Head->GetTransform(), *head, head->DevicePosition.ReadValue(), head->DeviceRotation.ReadValue());
    TrackHand(rig->RightHand->GetTransform(), input->RightHandInputs);
    TrackHand(rig->LeftHand->GetTransform(), input->LeftHandInputs);
}

void XRRigController::TrackHand(Transform& hand, const XRControllerInputs& inputs) const {
    const XRController* device = inputs.Machine.Device();
    // Without a device the hand keeps its last pose.
    if (!device)
        return;
    const Quaternion rotation = ReadControl(inputs.DeviceRotation).value_or(IdentityRotation);
    Vector3 position = ReadControl(inputs.DevicePosition).value_or(Vector3());
    // Just a pointer pose is pulled back. With no turn and an offset of 0.2, (0, 1, 0.5) becomes
    // (0, 1, 0.3). An unusable rotation would spoil a good position, so it skips this step.
    if (const Vector3Control* control = inputs.DevicePosition.Get();
        control && control->ParentName() == "pointer" && IsUsable(rotation))
        position -= rotation * Axis::Forward * OpenXRDevicePositionOffset;
    Apply(hand, *device, position, rotation);
}

void XRRigController::Apply(Transform& part, const InputDevice& device, const Vector3& position,
                            const Quaternion& rotation) const {
    const Transform& own = GetTransform();
    // Position and rotation are judged apart, so a bad one leaves the other to be applied. NaN is
    // out of bounds too.
    if (OutOfBounds(position.x) || OutOfBounds(position.y) || OutOfBounds(position.z))
        Log::Warning("The InputDevice [{}] returned a position that was out of bounds of the physics world: [{}]",
                     device.DisplayName(), position);
    else if (input->Mirrored())
        part.SetPosition(MirrorPositionAcrossPlane(part.Parent()->TransformPoint(position),
                                                   Plane::Through(own.Position(), Axis::Forward)));
    else
        part.SetLocalPosition(position);

    if (!IsUsable(rotation))
        Log::Warning("The InputDevice [{}] returned a rotation that was out of bounds of the physics world: [{}]",
                     device.DisplayName(), rotation);
    else
        part.SetLocalRotation(input->Mirrored()
                                  ? MirrorRotationAcrossPlane(rotation, own.InverseTransformDirection(Axis::Forward))
                                  : rotation);
}

}
