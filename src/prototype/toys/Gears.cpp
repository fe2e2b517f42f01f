/*
 * Drives a hum and other gears from the spin of a physics body. PrimaryGear starts its sound once
 * and then only changes the volume with its body's speed. SecondaryGear reads a driving body's
 * angular velocity in each fixed step and turns another object by the matching angle, without
 * physics.
 */
#include "prototype/toys/Gears.h"

#include "core/audio/FmodAudio.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(PrimaryGear);
VESSEN_REGISTER(SecondaryGear);

void PrimaryGear::Awake() {
    body = GetComponent<Rigidbody>();
    PrimaryAudio = FmodAudio::CreateEvent(FmodEvents::Utilities_MysteriousHum, this, GetTransform().Position());
    PrimaryAudio.Start();
}

void PrimaryGear::FixedUpdate() {
    const float speed = body ? Length(body->AngularVelocity()) : 0.0f;
    // At 1.55 rad/s, halfway between the limits, the volume is 0.6. A gear without a body counts
    // as standing still and is silent.
    PrimaryAudio.SetVolume(FullVolume * NumUtils::MapValueToUnit(speed, QuietSpeed, FullSpeed, true));
}

void SecondaryGear::Describe(TypeInfo<SecondaryGear>& type) {
    type.Field("PrimaryGear", &SecondaryGear::PrimaryGear)
        .Field("ToRotate", &SecondaryGear::ToRotate)
        .Field("GearRatio", &SecondaryGear::GearRatio)
        .Field("ForwardsOnly", &SecondaryGear::ForwardsOnly)
        .Field("UseZ", &SecondaryGear::UseZ);
}

void SecondaryGear::FixedUpdate() {
    const Vector3 spin = PrimaryGear->GetComponent<Rigidbody>()->AngularVelocity();
    // From rad/s to degrees for this step: 2 rad/s with a ratio of 2 and a step of 0.02 s gives
    // about 1.15 degrees. GearRatio must not be 0.
    const float degrees = Time::DeltaTime() * (UseZ ? spin.z : spin.x) * 57.29578f / GearRatio;
    Transform& turned = ToRotate->GetTransform();
    const float yaw = std::fmod(turned.LocalEulerAngles().y + 360.0f, 360.0f);
    if (ForwardsOnly && degrees < 0.0f && std::min(yaw, 360.0f - yaw) < YawTolerance)
        return;
    // Multiplied on the right, so the turn is about the object's own y axis, however it is tilted.
    turned.SetLocalRotation(turned.LocalRotation() * AngleAxis(degrees, Axis::Up));
}

}
