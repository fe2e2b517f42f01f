/*
 * Moves and turns objects from frame or physics-step callbacks, each component working alone on
 * its own transform or body. The follower and the spinner advance by Time::DeltaTime() in
 * FixedUpdate, the span constraint works out its pose from four marks in Update, and the force
 * test reads the keyboard that Start asked the input system for. They share no state with one
 * another.
 */
#include "prototype/toys/Motion.h"

#include "core/input/VessenInputSystem.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(LookFollow);
VESSEN_REGISTER(RotateAtConstantVelocity);
VESSEN_REGISTER(SpanConstraint);
VESSEN_REGISTER(AccelerationTest);

void LookFollow::Describe(TypeInfo<LookFollow>& type) {
    type.Field("Target", &LookFollow::Target)
        .Field("Offset", &LookFollow::Offset)
        .Field("LerpSpeed", &LookFollow::LerpSpeed);
}

// The offset is turned by the eased rotation, not the target's, so the object swings round the
// target as it catches up. Awake passes 1 to start in place; at a LerpSpeed of 5, a step of 0.02 s
// passes 0.1.
void LookFollow::Follow(float share) {
    if (!Target)
        return;
    const Quaternion rotation = Slerp(GetTransform().Rotation(), Target->Rotation(), share);
    GetTransform().SetPose(Target->Position() + rotation * Offset, rotation);
}

void RotateAtConstantVelocity::Describe(TypeInfo<RotateAtConstantVelocity>& type) {
    type.Field("AngularVelocity", &RotateAtConstantVelocity::AngularVelocity);
}

void RotateAtConstantVelocity::FixedUpdate() {
    const float speed = Length(AngularVelocity);
    // A zero vector has no axis, and the division below needs a length.
    if (speed == 0.0f)
        return;
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() *
                                    AngleAxis(speed * Time::DeltaTime(), AngularVelocity / speed));
}

void SpanConstraint::Describe(TypeInfo<SpanConstraint>& type) {
    type.Field("LocalStart", &SpanConstraint::LocalStart)
        .Field("LocalEnd", &SpanConstraint::LocalEnd)
        .Field("TargetStart", &SpanConstraint::TargetStart)
        .Field("TargetEnd", &SpanConstraint::TargetEnd);
}

void SpanConstraint::Update() {
    // Local positions leave out this object's own turn and scale, so the last frame's stretch does
    // not feed into this one.
    const Vector3 model = LocalEnd->LocalPosition() - LocalStart->LocalPosition();
    const Vector3 span = TargetEnd->Position() - TargetStart->Position();
    Transform& self = GetTransform();
    self.SetRotation(FromToRotation(model, span));
    const float modelLength = Length(model);
    Vector3 scale = self.LocalScale();
    // Marks that coincide give no length to stretch.
    scale.y = modelLength > 0.0f ? Length(span) / modelLength : 0.0f;
    self.SetLocalScale(scale);
    // Comes last because turning and scaling move LocalStart; the shift then brings it onto
    // TargetStart.
    self.SetPosition(self.Position() + TargetStart->Position() - LocalStart->Position());
}

void AccelerationTest::Describe(TypeInfo<AccelerationTest>& type) {
    type.Field("MaxAngularAcceleration", &AccelerationTest::MaxAngularAcceleration)
        .Field("ForcePositionWorld", &AccelerationTest::ForcePositionWorld)
        .Field("ForceVectorWorld", &AccelerationTest::ForceVectorWorld)
        .Field("CenterOfMass", &AccelerationTest::CenterOfMass)
        .Field("UseLimits", &AccelerationTest::UseLimits);
}

void AccelerationTest::Start() {
    keyboard = VessenInputSystem::Instance().QueryMachine<Keyboard>();
}

void AccelerationTest::FixedUpdate() {
    Rigidbody& body = *GetComponent<Rigidbody>();
    body.SetMaxAngularVelocity(100.0f);
    const Keyboard* keys = keyboard.Device();
    if (!keys)
        return;
    if ((*keys)[Key::A].IsPressed()) {
        if (UseLimits)
            AmbitMath::AddForceWithLimits(body, ForceVectorWorld, ForcePositionWorld, MaxAngularAcceleration,
                                          ForceMode::Force);
        else
            body.AddForceAtPosition(ForceVectorWorld, ForcePositionWorld);
    }
    // Both velocities are cleared with the pose, or the body would drift on from the origin.
    if ((*keys)[Key::B].WasReleasedThisFrame()) {
        body.SetPosition({});
        body.SetRotation(Quaternion());
        body.SetVelocity({});
        body.SetAngularVelocity({});
    }
}

}
