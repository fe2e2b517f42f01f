/*
 * Sets a clock hand's rotation straight from game time, and holds the state of its glow. Awake
 * finds the renderer and switches the component off if the hand doesn't turn by itself.
 */
#include "game/clock/ClockArm.h"

#include "core/harness/GameHarness.h"
#include "engine/render/Renderer.h"

namespace vessen::inline game {
namespace {

constexpr PropertyId Emission("_EmissionColor");

}

VESSEN_REGISTER(ClockArm);

void ClockArm::Describe(TypeInfo<ClockArm>& type) {
    type.Field("White", &ClockArm::White)
        .Field("EmissionDefault", &ClockArm::EmissionDefault)
        .Field("EmissionRecording", &ClockArm::EmissionRecording)
        .Field("Reverse", &ClockArm::Reverse)
        .Field("SmoothRotation", &ClockArm::SmoothRotation)
        .Field("RotationsPerSecond", &ClockArm::RotationsPerSecond)
        .Field("delayTimeSec", &ClockArm::delayTimeSec);
}

void ClockArm::Awake() {
    hand = GetComponentInChildren<Renderer>();
    if (!SmoothRotation)
        SetEnabled(false);
}

float ClockArm::AngleAt(float gameSeconds) const {
    // At half a rotation per second, one second gives -180 degrees, or 180 with Reverse.
    return (Reverse ? 1.0f : -1.0f) * gameSeconds * 360.0f * RotationsPerSecond;
}

void ClockArm::FixedUpdate() {
    // Still needed, since other code may enable the component again.
    if (!SmoothRotation)
        return;
    const Vector3 euler = GetTransform().LocalEulerAngles();
    // The angle is computed afresh rather than added to, so no error builds up; x and y keep their
    // values.
    GetTransform().SetLocalRotation(Euler(euler.x, euler.y, AngleAt(GameHarness::FixedTime())));
}

void ClockArm::CueGlow() {
    White.TargetValue = 1.0f;
    delay = 0.0f;
}

void ClockArm::DisableEmission() {
    emissionEnabled = false;
    // The hand is null when no renderer was found below this object.
    if (hand)
        hand->Properties().SetColor(Emission, Color{0.0f, 0.0f, 0.0f, 0.0f});
}

}
