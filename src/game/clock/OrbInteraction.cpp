/*
 * Lets hinged orbs be turned onto their marks, and sets off a sequence once all of them are there
 * together. Each controller measures its distance to its mark, snaps the orb onto it and drives
 * the material and sounds. The manager runs after the controllers, reads their Aligned state from
 * the same step, then engages every orb, shows the trails and plays the retraction. Enabling or
 * disabling the manager does the same to its orbs.
 */
#include "game/clock/OrbInteraction.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Renderer.h"

namespace vessen::inline game {

VESSEN_REGISTER(OrbInteractionController);
VESSEN_REGISTER(OrbInteractionManager);

void OrbInteractionController::Describe(TypeInfo<OrbInteractionController>& type) {
    type.Field("Hinge", &OrbInteractionController::Hinge)
        .Field("Target", &OrbInteractionController::Target)
        .Field("TargetAlignedMaterial", &OrbInteractionController::TargetAlignedMaterial)
        .Field("TargetAlignedDistance", &OrbInteractionController::TargetAlignedDistance)
        .Field("EngagedMotorTargetVelocity", &OrbInteractionController::EngagedMotorTargetVelocity)
        .Field("TargetSnapForce", &OrbInteractionController::TargetSnapForce)
        .Field("OnAligned", &OrbInteractionController::OnAligned)
        .Method("OnStartRotate", &OrbInteractionController::OnStartRotate);
}

void OrbInteractionController::Awake() {
    // Kept so that the mark can get its own look back when the orb leaves it.
    targetInitialMaterial = Target->SharedMaterial();
    hingeBody = Hinge->GetBody();
}

void OrbInteractionController::OnEnable() {
    rotateSoundEvent =
        FmodAudio::CreateEventUnsafe(FmodEvents::Platforms_LaunchRoom_Rotation, GetTransform().Parent()->Position());
}

void OrbInteractionController::OnDisable() {
    rotateSoundEvent.Stop(StopMode::AllowFadeOut);
    rotateSoundEvent.Release();
    rotateSoundEvent = {};
    // The next enabling makes a new sound event; with this left true, an orb still turning then
    // would not start it.
    wasRotating = false;
}

void OrbInteractionController::SetEngaged(bool engaged) {
    // Hiding the mark also ends alignment, snapping and the turning sound, because FixedUpdate
    // tests whether it is shown.
    Target->GetGameObject().SetActive(!engaged);
    JointMotor motor = Hinge->Motor();
    // Zero leaves the motor's other settings alone and only asks for no speed.
    motor.TargetVelocity = engaged ? EngagedMotorTargetVelocity : 0.0f;
    Hinge->SetMotor(motor);
}

void OrbInteractionController::FixedUpdate() {
    constexpr float MinRotatingSpeed = 5.0f;  // degrees/s
    constexpr float FlourishIntervalSeconds = 1.0f;
    const Vector3 position = GetTransform().Position();
    // Only across the face of the clock: the mark lies a little behind the orb.
    Vector3 offset = Target->GetTransform().Position() - position;
    offset.z = 0.0f;
    const bool targetShown = Target->GetGameObject().IsActiveSelf();
    // Squares are compared to spare a root. A hidden mark counts as not aligned, however near it
    // is.
    aligned = LengthSquared(offset) < TargetAlignedDistance * TargetAlignedDistance && targetShown;

    if (aligned && !wasAligned) {
        Target->SetSharedMaterial(TargetAlignedMaterial);
        OnAligned.Emit();
        // OnAligned fires at each arrival, but an orb trembling at the edge plays the flourish at
        // most once a second.
        if (const float now = GameHarness::FixedTime(); now - lastPlayedSound > FlourishIntervalSeconds) {
            FmodAudio::PlayOneShot(FmodEvents::Platforms_LaunchRoom_Flourishes, Target->GetTransform().Position());
            lastPlayedSound = now;
        }
    } else if (!aligned && wasAligned) {
        Target->SetSharedMaterial(targetInitialMaterial);
    }
    wasAligned = aligned;

    // The pull grows with the distance and vanishes on the mark, like a spring: an offset of 0.02
    // with a snap force of 50 gives 1. It acts at the orb, so it turns the hinge.
    if (aligned)
        hingeBody->AddForceAtPosition(offset * TargetSnapForce, position);

    if (std::abs(Hinge->Velocity()) > MinRotatingSpeed && targetShown) {
        // The exchange makes the sound start only on the step where turning begins, and stop only
        // where it ends.
        if (!std::exchange(wasRotating, true))
            rotateSoundEvent.Start();
    } else if (std::exchange(wasRotating, false)) {
        rotateSoundEvent.Stop(StopMode::AllowFadeOut);
    }
}

void OrbInteractionManager::Describe(TypeInfo<OrbInteractionManager>& type) {
    type.Field("Orbs", &OrbInteractionManager::Orbs)
        .Field("Trails", &OrbInteractionManager::Trails)
        .Field("ExtendPlayable", &OrbInteractionManager::ExtendPlayable)
        .Field("RetractPlayable", &OrbInteractionManager::RetractPlayable)
        .Method("Extend", &OrbInteractionManager::Extend)
        .Method("Retract", &OrbInteractionManager::Retract);
    // Without this order the manager could act on alignment from the step before.
    type.ExecuteAfter<OrbInteractionController>();
}

void OrbInteractionManager::Awake() {
    director = GetComponent<PlayableDirector>();
}

void OrbInteractionManager::OnEnable() {
    EnableOrbs(true);
}

void OrbInteractionManager::OnDisable() {
    EnableOrbs(false);
}

void OrbInteractionManager::EnableOrbs(bool enabled) const {
    for (const Ref<OrbInteractionController>& orb : Orbs)
        orb->SetEnabled(enabled);
}

void OrbInteractionManager::Extend() {
    director->Play(ExtendPlayable);
}

void OrbInteractionManager::Retract() {
    director->Play(RetractPlayable);
}

void OrbInteractionManager::FixedUpdate() {
    // The empty list needs its own test, because all_of is true for it and the sequence would
    // start at once.
    if (engaged || Orbs.empty() ||
        !std::ranges::all_of(Orbs, [](const Ref<OrbInteractionController>& orb) { return orb->Aligned(); }))
        return;
    // All orbs are engaged only after the whole list has passed, so a partly solved set keeps its
    // marks.
    for (const Ref<OrbInteractionController>& orb : Orbs)
        orb->SetEngaged(true);
    for (const Ref<TrailRenderer>& trail : Trails)
        trail->GetGameObject().SetActive(true);
    Retract();
    // Nothing here clears this, so the sequence runs once, even if the manager is disabled and
    // enabled again.
    engaged = true;
}

}
