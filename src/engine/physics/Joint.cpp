/*
 * Holds a body to another body or to the world by remembering a start pose, joining the simulation
 * space of its scene, and supplying the rows of a spring. Awake records the anchor and rotation
 * relative to the connected body, and the setters that move the anchor or swap that body update
 * the record. When AddRows is called, the anchors are worked out from the poses and scales in the
 * rows, not from the transforms.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/simulation/JointRows.h"
#include "engine/physics/simulation/Spaces.h"

namespace vessen::inline engine {

VESSEN_REGISTER(SpringJoint);

void Joint::Describe(TypeInfo<Joint>& type) {
    type.ExecuteAfter<Collider>()
        .Field("ConnectedBody", &Joint::connectedBody)
        .Field("Anchor", &Joint::anchor)
        .Field("ConnectedAnchor", &Joint::connectedAnchor)
        .Field("EnableCollision", &Joint::enableCollision);
}

// Both values are relative to the connected body, so they follow it; with none they are in world
// space. StartRotation reverses the inverse taken here: connected * startRotation gives this
// object's rotation back.
void Joint::Awake() {
    startAnchor = ToConnectedSpace(GetTransform().TransformPoint(anchor));
    startRotation = Inverse(ConnectedRotation()) * GetTransform().Rotation();
}

void Joint::OnEnable() {
    home = &Service<simulation::Spaces>().Of(GetGameObject().GetScene());
    home->Add(*this);
    WakeBodies();
}

void Joint::OnDisable() {
    if (home)
        std::exchange(home, nullptr)->Remove(*this);
    WakeBodies();
}

// A new parent may lie in a scene with another space, so the joint leaves its old one and looks
// its space up again.
void Joint::OnParentChanged() {
    if (home) {
        OnDisable();
        OnEnable();
    }
}

void Joint::WakeBodies() const {
    for (const Ref<Rigidbody>& body : {GetBody(), connectedBody})
        if (body)
            body->WakeUp();
}

Quaternion Joint::ConnectedRotation() const {
    return connectedBody ? connectedBody->Rotation() : IdentityRotation;
}

Vector3 Joint::ToConnectedSpace(const Vector3& worldPoint) const {
    return connectedBody ? connectedBody->GetTransform().InverseTransformPoint(worldPoint) : worldPoint;
}

void Joint::SetConnectedBody(Ref<Rigidbody> value) {
    // This wakes the old body; the call at the end wakes the new one.
    WakeBodies();
    const bool wasLost = connectedBody.WasSet() && !connectedBody;
    // Anchor and start rotation go to world space before the body is swapped, since both are
    // stored relative to the old one.
    const Vector3 worldAnchor =
        connectedBody ? connectedBody->GetTransform().TransformPoint(ConnectedAnchor()) : ConnectedAnchor();
    const Quaternion worldStart = StartRotation(ConnectedRotation());
    connectedBody = value;
    (connectedAnchor ? *connectedAnchor : startAnchor) = ToConnectedSpace(worldAnchor);
    startRotation = Inverse(ConnectedRotation()) * worldStart;
    // A connected body that was set but is gone has no pose to convert from, so the present pose
    // becomes the start pose.
    if (wasLost)
        Awake();
    WakeBodies();
}

void Joint::SetAnchor(const Vector3& value) {
    Change(anchor, value);
    startAnchor = ToConnectedSpace(GetTransform().TransformPoint(anchor));
}

void Joint::SetConnectedAnchor(const Vector3& value) {
    Change(connectedAnchor, std::optional(value));
}

std::pair<Vector3, Vector3> Joint::WorldAnchors(const simulation::JointRows& rows) const {
    return {rows.Own.Pose * (anchor * rows.Own.Scale),
            rows.Connected.Pose * (ConnectedAnchor() * rows.Connected.Scale)};
}

void SpringJoint::Describe(TypeInfo<SpringJoint>& type) {
    type.Extends<Joint>()
        .Field("Spring", &SpringJoint::spring)
        .Field("Damper", &SpringJoint::damper)
        .Field("MinDistance", &SpringJoint::minDistance)
        .Field("MaxDistance", &SpringJoint::maxDistance);
}

// The stretch is signed: with distances 1 and 3, a length of 5 gives 2 and a length of 0.5 gives
// -0.5. Between them it is 0 and no row is added.
void SpringJoint::AddRows(simulation::JointRows& rows) const {
    const auto [own, connected] = WorldAnchors(rows);
    const Vector3 offset = own - connected;
    if (maxDistance <= 0.0f) {
        // With no slack it has no direction of its own, and damps every way.
        for (const Vector3& axis : {Axis::Right, Axis::Up, Axis::Forward})
            rows.Spring(rows.Along(axis, own, connected), Dot(offset, axis), spring, damper);
    } else if (const float stretch = Length(offset) - Clamp(Length(offset), minDistance, maxDistance);
               stretch != 0.0f) {
        rows.Spring(rows.Along(Normalized(offset), own, connected), stretch, spring, damper);
    }
}

}
