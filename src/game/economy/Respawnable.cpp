/*
 * Stores an object's pose relative to its parent on waking and moves it back there, at rest, on a
 * floor hit, on a call to Respawn, or when a fence finds it outside its box. Awake must have run
 * before Respawn, which rebuilds the world pose from what was stored.
 */
#include "game/economy/Respawnable.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/Rigidbody.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline game {

VESSEN_REGISTER(Respawnable);
VESSEN_REGISTER(RespawnFence);

void Respawnable::Describe(TypeInfo<Respawnable>& type) {
    type.Field("RespawnSound", &Respawnable::RespawnSound)
        .Field("RespawnWhenHittingFloor", &Respawnable::RespawnWhenHittingFloor)
        .Method("Respawn", &Respawnable::Respawn);
}

void Respawnable::Awake() {
    startingParent = GetTransform().Parent();
    startingRelativeTransform = startingParent ? TransformHelpers::GetTransformBetween(GetTransform(), *startingParent)
                                               : GetTransform().LocalToWorld();
}

void Respawnable::Respawn() {
    // The parent's current matrix is used, so the spot travels with it: an object that woke 2
    // along x from an unrotated, unscaled parent returns to 12 once that parent stands at 10.
    const Matrix4 target =
        startingParent ? startingParent->LocalToWorld() * startingRelativeTransform : startingRelativeTransform;
    GetTransform().SetPose(TransformHelpers::ExtractTranslation(target), TransformHelpers::ExtractRotation(target));
    if (const Ref<Rigidbody> body = GetComponent<Rigidbody>()) {
        // Otherwise the body would carry its old motion on from the restored pose.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    if (!RespawnSound.IsEmpty())
        FmodAudio::PlayOneShot(RespawnSound, GetTransform().Position());
}

void Respawnable::HitFloor(FloorCollisionCallbacks&) {
    if (RespawnWhenHittingFloor)
        Respawn();
}

void RespawnFence::Describe(TypeInfo<RespawnFence>& type) {
    type.Field("Targets", &RespawnFence::Targets).Field("FenceBounds", &RespawnFence::FenceBounds);
}

void RespawnFence::FixedUpdate() {
    // Empty entries are skipped. Only positions are subtracted, so turning the fence does not turn
    // its box.
    for (const Ref<Respawnable>& target : Targets)
        if (target && !FenceBounds.Contains(target->GetTransform().Position() - GetTransform().Position()))
            target->Respawn();
}

}
