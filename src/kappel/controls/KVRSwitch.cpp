/*
 * Turns a hinged body into a two-state switch. In each physics step the tilt about z decides which
 * end is nearer; the body is pushed towards that end and snapped onto it once close. SetRotation
 * changes pose, colours and the settled state together and stops the body, and FixedUpdate then
 * publishes that state through CurrentState and LastState.
 */
#include "kappel/controls/KVRSwitch.h"

#include "engine/render/Renderer.h"

namespace vessen::inline kappel {
namespace {

/// Degrees. Further from its end than the second it is pushed there; further than the third, set there.
constexpr float OffAngle = -15.0f, PushFrom = 0.2f, SnapFrom = 0.1f;

}

VESSEN_REGISTER(KVRSwitch);

void KVRSwitch::Describe(TypeInfo<KVRSwitch>& type) {
    type.Field("CurrentState", &KVRSwitch::CurrentState)
        .Field("OnButton", &KVRSwitch::OnButton)
        .Field("OffButton", &KVRSwitch::OffButton)
        .Field("OnButtonRenderer", &KVRSwitch::OnButtonRenderer)
        .Field("OffButtonRenderer", &KVRSwitch::OffButtonRenderer)
        .Field("ForceMagic", &KVRSwitch::ForceMagic);
}

void KVRSwitch::Awake() {
    body = GetComponent<Rigidbody>();
    SetRotation(CurrentState);
}

void KVRSwitch::SetRotation(bool state) {
    fixedState = state;
    GetTransform().SetLocalRotation(Euler(0.0f, 0.0f, state ? 0.0f : OffAngle));
    OnButtonRenderer->Properties().SetColor("_BaseColor", state ? Color::Yellow : Color::White);
    OffButtonRenderer->Properties().SetColor("_BaseColor", state ? Color::White : Color::Red);
    body->SetAngularVelocity({});
    body->SetVelocity({});
}

void KVRSwitch::FixedUpdate() {
    const float angle = DeltaAngle(0.0f, GetTransform().LocalEulerAngles().z);
    if (angle != OffAngle / 2.0f) {
        const bool nearOn = angle > OffAngle / 2.0f;
        // Degrees left to the nearer end, negative once past it: -3 gives 3 from on, -14 gives 1
        // from off, and 2 gives -2, which is snapped back rather than pushed.
        const float shortOfEnd = nearOn ? -angle : angle - OffAngle;
        if (shortOfEnd > PushFrom)
            body->AddForceAtPosition(-GetTransform().Right() * ForceMagic, (nearOn ? OnButton : OffButton)->Position());
        // One that swung right onto its stop within a step has arrived too.
        else if (std::abs(shortOfEnd) > SnapFrom || nearOn != fixedState)
            SetRotation(nearOn);
    }
    // A change shows for one step as CurrentState differing from LastState, even when SetRotation
    // was called from outside.
    LastState = std::exchange(CurrentState, fixedState);
}

}
