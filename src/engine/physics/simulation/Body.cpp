/*
 * Carries a body through a physics step: waiting pushes become velocity, gravity and drag act on
 * it, and the velocity moves the pose. Rebuild places the colliders' solids in the body's frame
 * and measures centre and inertia from them. UpdateInverseMass turns those into the world-space
 * inverses that ApplyForces and ApplyImpulse use, so it has to run before them, and again once the
 * pose has turned. Settings are read through Owner, so the methods that deal with forces, drag or
 * mass need a body that has one; scenery has none.
 */
#include "engine/physics/simulation/Body.h"

#include "engine/physics/simulation/BulletMath.h"
#include "engine/physics/simulation/Space.h"

namespace vessen::inline engine::simulation {
namespace {

constexpr float MaxSpeed = 500.0f;  ///< m/s
constexpr float MaxSpin = 1000.0f;  ///< rad/s

// A frozen axis gives 0 and a free one 1, so multiplying by the result cancels the frozen
// components.
Vector3 Freedom(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

Vector3 LinearFreedom(const RigidbodyConstraints& frozen) {
    return Freedom(frozen.PositionX, frozen.PositionY, frozen.PositionZ);
}

Vector3 AngularFreedom(const RigidbodyConstraints& frozen) {
    return Freedom(frozen.RotationX, frozen.RotationY, frozen.RotationZ);
}

// Builds axes * diagonal * transposed axes, which is right only while the axes are orthonormal.
glm::mat3 Tensor(const glm::mat3& axes, const Vector3& moments) {
    return glm::mat3(axes[0] * moments.x, axes[1] * moments.y, axes[2] * moments.z) * glm::transpose(axes);
}

/// A hull is weighed as something between the box around it and the ellipsoid inside that.
float Volume(const Solid& solid) {
    const Vector3 half = solid.OuterHalfSize();
    // A cylinder plus the two half spheres at its ends; with a half height of 0 only the sphere
    // remains.
    if (solid.Type <= Solid::Kind::Capsule)
        return Pi * solid.Radius * solid.Radius * (2.0f * solid.HalfSize.y + solid.Radius * 4.0f / 3.0f);
    // 8 is exact for a box and an ellipsoid would have about 4.19, so 6 lies between them.
    return half.x * half.y * half.z * (solid.Type == Solid::Kind::Box ? 8.0f : 6.0f);
}

/// For each kilogram, about its own centre.
glm::mat3 UnitInertia(const Solid& solid) {
    // A solid box has (y² + z²) / 3 about x and a ball (r² + r²) / 5; the other kinds take a
    // divisor between the two.
    const float divisor = solid.Type == Solid::Kind::Sphere ? 5.0f : (solid.Type == Solid::Kind::Box ? 3.0f : 4.0f);
    const Vector3 spread = solid.OuterHalfSize() * solid.OuterHalfSize() / divisor;
    return Tensor(solid.Axes, {spread.y + spread.z, spread.x + spread.z, spread.x + spread.y});
}

// Leaves out the body's own version, so moving the whole body does not count as a collider moving
// within it. With a null body the sum runs up to the root.
uint32_t VersionsBetween(const Transform& collider, const Transform* body) {
    uint32_t sum = 0;
    for (const Transform* at = &collider; at && at != body; at = at->Parent().Get())
        sum += at->LocalVersion();
    return sum;
}

/// From local poses alone, so that a body has the same shape wherever it is in the world.
Frame FrameWithin(const Transform& node, const Transform* body) {
    const Transform* parent = node.Parent().Get();
    if (&node == body || !parent)
        return {};
    // A Frame has no scale, so the parent's scale goes into the offset here: 2 units under a
    // parent scaled by 3 become 6 m.
    return FrameWithin(*parent, body) * Frame{node.LocalPosition() * parent->LossyScale(), node.LocalRotation()};
}

}

void Body::Wake() {
    Asleep = false;
    Stirred = true;
    RestingTime = 0.0f;
}

// Drops the waiting pushes along with the velocities; ApplyForces relies on this to empty its
// queues.
void Body::Stop() {
    Velocity = Spin = {};
    Pushes = Twists = {};
}

void Body::ApplyImpulse(const Vector3& impulse, const Vector3& point) {
    Velocity += InverseMass * impulse;
    Spin += InverseInertia * Cross(point - Center(), impulse);
}

void Body::ApplyForces(float seconds) {
    const auto change = [seconds](const std::array<Vector3, 4>& waiting, const auto& inverseMass) {
        // The names are bound by position, so their order has to be that of ForceMode. With a mass
        // of 2 kg and a step of 0.02 s, a force of 10 adds 0.1 m/s, an acceleration of 10 adds 0.2
        // and an impulse of 10 adds 5.
        const auto& [force, acceleration, impulse, velocityChange] = waiting;
        return velocityChange + acceleration * seconds + inverseMass * (impulse + force * seconds);
    };
    // Both sums are taken before Stop, which clears everything they read.
    const Vector3 velocity = Velocity + change(Pushes, InverseMass), spin = Spin + change(Twists, InverseInertia);
    Stop();
    // An overflowed or NaN result becomes rest, so it cannot spread into the pose.
    Velocity = IsFinite(velocity) ? ClampLength(velocity, MaxSpeed) : Vector3();
    Spin = IsFinite(spin) ? ClampLength(spin, std::min(Owner->maxAngularVelocity, MaxSpin)) : Vector3();
}

void Body::ApplyGravityAndDrag(const Vector3& gravity, float seconds) {
    if (Owner->useGravity)
        Velocity += gravity * seconds;
    // Comes after gravity, so that a frozen axis loses what gravity has just added. The clamp
    // makes a very large drag stop the body instead of reversing it.
    Velocity *= LinearFreedom(Owner->constraints) * Clamp01(1.0f - Owner->drag * seconds);
    Spin *= Clamp01(1.0f - Owner->angularDrag * seconds);
    // Spin is in the world but rotations freeze about the body's axes, so it is turned into the
    // body, masked and turned back.
    if (const Vector3 freedom = AngularFreedom(Owner->constraints); freedom != Vector3(1.0f))
        Spin = Pose.Rotation * (freedom * (glm::conjugate(Pose.Rotation) * Spin));
}

void Body::Advance(float seconds, float share) {
    const Vector3 arm = Pose.Rotation * LocalCenter;
    if (const float speed = Length(Spin); speed > 1e-9f)
        Pose.Rotation = glm::normalize(glm::angleAxis(speed * seconds, Spin / speed) * Pose.Rotation);
    // The body turns about its centre of mass, so the origin has to shift by the difference
    // between the old arm and the new one. With the centre 1 m along x, a half turn about y moves
    // the origin by 2 m and leaves the centre in place.
    Pose.Position += Velocity * (seconds * share) + (arm - Pose.Rotation * LocalCenter);
}

// Target must be set. The linear velocity is that of the centre of mass, since Advance turns the
// body about that point.
void Body::AimAtTarget(float seconds) {
    Velocity = (*Target * LocalCenter - Center()) / seconds;
    const Quaternion turn = Target->Rotation * glm::conjugate(Pose.Rotation);
    // A quaternion and its negative are the same rotation; the sign of w picks the shorter way
    // round. A quarter turn in 0.02 s gives 1.57 / 0.02, about 78.5 rad/s.
    const Vector3 axis = Vector3(turn.x, turn.y, turn.z) * Sign(turn.w);
    Spin = Normalized(axis) * (2.0f * std::atan2(Length(axis), std::abs(turn.w)) / seconds);
}

void Body::MarkTransformSeen() {
    SeenVersion = Node->Version();
    SeenLocalVersion = Node->LocalVersion();
}

// Does not store the new versions, so it keeps answering true until Rebuild does. The loop runs to
// its end even after a hit, because later shapes may have changed layer. Home must not be null
// when one has.
bool Body::CheckShapes() {
    bool moved = false;
    for (Shape* shape : Shapes) {
        const GameObject& object = shape->Owner->GetGameObject();
        if (std::exchange(shape->Layer, object.Layer()) != object.Layer()) {
            Wake();
            Home->Refind(*shape);
        }
        moved |= Owner && VersionsBetween(object.GetTransform(), Node) != shape->SeenVersions;
    }
    return moved;
}

void Body::Rebuild() {
    Scale = Node->LossyScale();
    bool changed = false;
    for (Shape* shape : Shapes) {
        const Transform& node = shape->Owner->GetTransform();
        const Solid built = shape->Owner->BuildSolid(node.LossyScale()).Placed(FrameWithin(node, Node));
        shape->SeenVersions = VersionsBetween(node, Node);
        // Only a solid that really differs wakes the body, so rebuilding to the same shape lets it
        // sleep on.
        changed |= std::exchange(shape->InBody, built) != built;
    }
    if (Owner)
        MeasureMass();
    if (changed)
        Wake();
}

void Body::MeasureMass() {
    constexpr float BareInertia = 0.004f;  // m², of a body without solid colliders
    constexpr float LeastShare = 0.02f;    // Of the largest moment: a needle would otherwise spin up without bound.
    // Triggers weigh nothing. The tiny addition keeps the total above zero for solids without
    // volume, which the divisions by it need.
    const auto weight = [](const Shape* shape) { return shape->IsTrigger ? 0.0f : Volume(shape->InBody) + 1e-12f; };
    float total = 0.0f;
    for (const Shape* shape : Shapes)
        total += weight(shape);
    Vector3 centroid;
    glm::mat3 tensor(total > 0.0f ? 0.0f : BareInertia);
    if (total > 0.0f) {
        for (const Shape* shape : Shapes)
            centroid += shape->InBody.Position * (weight(shape) / total);
        for (const Shape* shape : Shapes) {
            const Vector3 arm = shape->InBody.Position - centroid;
            // The parallel axis theorem: a solid 1 m from the centroid along x adds its share to
            // the moments about y and z, and nothing about x.
            tensor += (UnitInertia(shape->InBody) + glm::mat3(Dot(arm, arm)) - glm::outerProduct(arm, arm)) *
                      (weight(shape) / total);
        }
    }
    // A centre that was set by hand replaces only this point; the tensor stays as measured about
    // the centroid.
    LocalCenter = Owner->centerOfMass.value_or(centroid);

    // Dividing by the trace makes the threshold of the diagonalization relative, so small and
    // large bodies are treated alike.
    const float size = std::max(tensor[0][0] + tensor[1][1] + tensor[2][2], 1e-8f);
    btMatrix3x3 moments(ToBullet(tensor[0] / size), ToBullet(tensor[1] / size), ToBullet(tensor[2] / size));
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    // Frozen rotations are about the body's own axes, so those must then be the axes of inertia too.
    if (AngularFreedom(Owner->constraints) == Vector3(1.0f))
        moments.diagonalize(axes, 1e-5f, 20);
    btQuaternion rotation;
    axes.getRotation(rotation);
    InertiaRotation = Normalized(FromBullet(rotation));
    const Vector3 diagonal(moments[0][0], moments[1][1], moments[2][2]);
    // A thin rod has scaled moments near (0, 0.5, 0.5), and the first is raised to 0.01. The 0.3
    // keeps the floor above zero even when the whole tensor vanishes, since InverseInertiaAxes
    // divides by this.
    Inertia = Max(diagonal, Vector3(LeastShare * std::max(Largest(diagonal), 0.3f))) * size * Owner->mass;
}

std::pair<Quaternion, Vector3> Body::InverseInertiaAxes() const {
    return {Pose.Rotation * InertiaRotation, AngularFreedom(Owner->constraints) / Inertia};
}

// A body that is not free keeps the zeros, which act as infinite mass: no impulse changes its
// velocity.
void Body::UpdateInverseMass() {
    InverseMass = {};
    InverseInertia = glm::mat3(0.0f);
    if (!IsFree)
        return;
    InverseMass = LinearFreedom(Owner->constraints) / Owner->mass;
    const auto [axes, inverse] = InverseInertiaAxes();
    InverseInertia = Tensor(glm::mat3_cast(axes), inverse);
}

}
