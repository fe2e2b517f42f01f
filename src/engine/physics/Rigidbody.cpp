/*
 * Puts a component's face on a simulation::Body, which it creates with itself and adds to the
 * space of its scene while enabled. Setters store the value and then either just wake the body or,
 * where mass, freedom or constraints change, go through OnFieldsChanged, which also marks it
 * outdated in its space. Forces are added up on the body by mode. Mass properties are rebuilt on
 * demand by Measured. Kinematic bodies take move targets instead of velocities and forces.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/simulation/Spaces.h"

namespace vessen::inline engine {
namespace {

constexpr float LeastMass = 1e-6f;  ///< kg

// Returns its argument, so a check can wrap a value where it is used. It throws before the
// surrounding assignment or exchange happens, so a bad value leaves the old one in place.
const Vector3& Finite(const Vector3& value, const Rigidbody& body) {
    if (!IsFinite(value))
        throw Error("[{}] was given a force, velocity or position that is not finite.", body.ToString());
    return value;
}

}

VESSEN_REGISTER(Rigidbody);

void RigidbodyConstraints::Describe(TypeInfo<RigidbodyConstraints>& type) {
    using Self = RigidbodyConstraints;
    type.Field("PositionX", &Self::PositionX).Field("PositionY", &Self::PositionY).Field("PositionZ", &Self::PositionZ);
    type.Field("RotationX", &Self::RotationX).Field("RotationY", &Self::RotationY).Field("RotationZ", &Self::RotationZ);
}

void Rigidbody::Describe(TypeInfo<Rigidbody>& type) {
    // Bodies, then colliders, then joints, and all before whatever uses them as it wakes.
    type.ExecutionOrder(-30000)
        .Field("Mass", &Rigidbody::mass)
        .Field("Drag", &Rigidbody::drag)
        .Field("AngularDrag", &Rigidbody::angularDrag)
        .Field("MaxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("MaxDepenetrationVelocity", &Rigidbody::maxDepenetrationVelocity)
        .Field("SleepThreshold", &Rigidbody::sleepThreshold)
        .Field("UseGravity", &Rigidbody::useGravity)
        .Field("IsKinematic", &Rigidbody::isKinematic)
        .Field("DetectCollisions", &Rigidbody::detectCollisions)
        .Field("CollisionDetection", &Rigidbody::collisionDetection)
        .Field("Interpolation", &Rigidbody::interpolation)
        .Field("Constraints", &Rigidbody::constraints)
        .Field("CenterOfMass", &Rigidbody::centerOfMass)
        .Method("SetKinematic", &Rigidbody::SetKinematic)
        .Method("SetUseGravity", &Rigidbody::SetUseGravity);
}

Rigidbody::Rigidbody() : body(std::make_unique<simulation::Body>()) {
    body->Owner = this;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    // Fields may have changed while the body was in no space, so mass and freedom are settled
    // before the space receives it.
    OnFieldsChanged();
    Service<simulation::Spaces>().Of(GetGameObject().GetScene()).Add(*body, GetTransform());
    ReattachColliders();
}

void Rigidbody::OnDisable() {
    // Its colliders find another body, or leave with it.
    simulation::Space* home = std::exchange(body->Home, nullptr);
    // Takes the last shape until none is left. The loop relies on Remove taking the shape out of
    // this list, and the body itself leaves its space only after its shapes.
    while (!body->Shapes.empty()) {
        simulation::Shape& shape = *body->Shapes.back();
        home->Remove(shape);
        shape.Owner->Reattach();
    }
    if (home)
        home->Remove(*body);
}

void Rigidbody::OnParentChanged() {
    if (!body->Home)
        return;
    // Within the same space it is enough to report the new parent; only a move to another space
    // needs the full removal and adding.
    if (body->Home == &Service<simulation::Spaces>().Of(GetGameObject().GetScene()))
        return body->Home->Reparented(*body);
    OnDisable();
    OnEnable();
}

void Rigidbody::ReattachColliders() {
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>())
        collider->Reattach();
}

void Rigidbody::OnFieldsChanged() {
    // The order of the arguments matters: std::max returns the first when the comparison fails, so
    // a NaN mass becomes LeastMass, as do zero and negative ones.
    mass = std::max(LeastMass, mass);
    // IsFree should be the opposite of isKinematic, so equal values mean that the kind has just
    // changed. A target set for the old kind is dropped.
    if (body->IsFree == isKinematic) {
        body->IsFree = !isKinematic;
        body->Jumps = true;
        body->Target.reset();
        // A body that becomes free outside any space keeps its velocity, so one set before
        // enabling is not lost. Inside a space, the motion it had as a kinematic body ends here.
        if (isKinematic || body->Home)
            body->Stop();
    }
    body->Wake();
    if (body->Home)
        body->Home->Outdate(*body);
}

// Brings mass, centre and inertia up to date for a reader between steps, when shapes or scale have
// changed. Outside a space it returns the values as they last were.
const simulation::Body& Rigidbody::Measured() const {
    // Rebuilt, not placed: it stays outdated until its space gets to it.
    if (body->Home && (body->Outdated || body->CheckShapes() || body->Scale != GetTransform().LossyScale())) {
        body->Home->Outdate(*body);
        body->Rebuild();
    }
    return *body;
}

void Rigidbody::SetMass(float value) {
    if (std::exchange(mass, value) != value)
        OnFieldsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    // Gravity does not affect the mass properties, so waking is enough and no rebuild is asked
    // for.
    if (std::exchange(useGravity, value) != value)
        WakeUp();
}

void Rigidbody::SetKinematic(bool value) {
    if (std::exchange(isKinematic, value) != value)
        OnFieldsChanged();
}

void Rigidbody::SetDetectCollisions(bool value) {
    if (std::exchange(detectCollisions, value) != value)
        WakeUp();
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& value) {
    if (std::exchange(constraints, value) != value)
        OnFieldsChanged();
}

void Rigidbody::SetFreezeRotation(bool value) {
    SetConstraints({constraints.PositionX, constraints.PositionY, constraints.PositionZ, value, value, value});
}

void Rigidbody::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
    if (body->Home)
        body->Home->Jump(*body);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
    if (body->Home)
        body->Home->Jump(*body);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Only a kinematic body in a space can move towards a target; any other jumps there at once.
    if (!isKinematic || !body->Home)
        return SetPosition(position);
    // The rotation of an earlier target is kept, so MovePosition and MoveRotation can be called
    // one after the other, in either order, and both hold.
    body->Target = {Finite(position, *this), body->Target ? body->Target->Rotation : Rotation()};
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!isKinematic || !body->Home)
        return SetRotation(rotation);
    // Checks four numbers with a three-part vector: a NaN or infinite w spoils every product, and
    // a bad x, y or z spoils its own, since infinity times 0 is NaN.
    Finite(Vector3(rotation.x, rotation.y, rotation.z) * rotation.w, *this);
    body->Target = {body->Target ? body->Target->Position : Position(), Normalized(rotation)};
}

Vector3 Rigidbody::Velocity() const {
    return body->Velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    // Kinematic bodies ignore the call before the value is even checked. Setting the same velocity
    // again does not wake a sleeping body.
    if (!isKinematic && std::exchange(body->Velocity, Finite(value, *this)) != value)
        WakeUp();
}

Vector3 Rigidbody::AngularVelocity() const {
    return body->Spin;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!isKinematic && std::exchange(body->Spin, Finite(value, *this)) != value)
        WakeUp();
}

// Adds the part that the spin contributes at this distance from the centre of mass: a spin of (0,
// 2, 0) at an offset of (1, 0, 0) adds (0, 0, -2).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return body->Velocity + Cross(body->Spin, worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::CenterOfMass() const {
    // A centre set by hand wins; otherwise it comes from the shapes as they are now.
    return centerOfMass ? *centerOfMass : Measured().LocalCenter;
}

void Rigidbody::SetCenterOfMass(const Vector3& value) {
    if (std::exchange(centerOfMass, Finite(value, *this)) != value)
        OnFieldsChanged();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass.reset();
    OnFieldsChanged();
}

Vector3 Rigidbody::InertiaTensor() const {
    return Measured().Inertia;
}

Quaternion Rigidbody::InertiaTensorRotation() const {
    return Measured().InertiaRotation;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // The finite check comes first, so a bad force throws even on a kinematic body. A zero force
    // returns without waking anything.
    if (Finite(force, *this) == Vector3() || !body->IsFree || !body->Home)
        return;
    // Each mode has its own sum, indexed by the enum value, so several calls in the same mode add
    // up.
    body->Pushes.at(static_cast<size_t>(mode)) += force;
    WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Finite(torque, *this) == Vector3() || !body->IsFree || !body->Home)
        return;
    body->Twists.at(static_cast<size_t>(mode)) += torque;
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // For the per-mass modes the torque is that of the real force, mass times the given value:
    // with mass 2, an acceleration of 3 at a right-angled arm of 1 m gives 6 N m. It is therefore
    // passed on as Force or Impulse, while the push below keeps its own mode.
    AddTorque(Cross(worldPoint - WorldCenterOfMass(), force) * (perMass ? mass : 1.0f),
              atOnce ? ForceMode::Impulse : ForceMode::Force);
    AddForce(force, mode);
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body counts as asleep when it neither moves nor turns, whatever its Asleep flag
    // says.
    return isKinematic ? body->Velocity == Vector3() && body->Spin == Vector3() : body->Asleep;
}

void Rigidbody::Sleep() {
    if (!body->IsFree || !body->Home)
        return;
    // What is pending would wake it again.
    body->Home->Jump(*body);
    // Called for the rebuild, not for the result. The stop and the flag come after it, so the body
    // falls asleep with its pose and shapes taken in.
    Measured();
    body->Stop();
    body->Asleep = true;
}

void Rigidbody::WakeUp() {
    body->Wake();
}

}
