/*
 * Places three markers just above the positions of a teleport, raised by 5 cm so that the floor
 * does not cover them.
 */
#include "core/travel/TeleportDebugVisuals.h"

namespace vessen::inline core {

VESSEN_REGISTER(TeleportDebugVisuals);

void TeleportDebugVisuals::Describe(TypeInfo<TeleportDebugVisuals>& type) {
    type.Field("TeleportTargetMarker", &TeleportDebugVisuals::TeleportTargetMarker)
        .Field("RigOriginMarker", &TeleportDebugVisuals::RigOriginMarker)
        .Field("RigHeadMarker", &TeleportDebugVisuals::RigHeadMarker);
}

void TeleportDebugVisuals::UpdatePositions(const Vector3& teleportTargetPosition, const Vector3& rigOriginPosition,
                                           const Vector3& rigHeadPosition) {
    constexpr float Height = 0.05f;  // m
    TeleportTargetMarker->SetPosition(teleportTargetPosition + Axis::Up * Height);
    RigOriginMarker->SetPosition(rigOriginPosition + Axis::Up * Height);
    // Only the head's x and z count: a head at (1, 1.7, 2) is marked at (1, 0.05, 2).
    RigHeadMarker->SetPosition({rigHeadPosition.x, Height, rigHeadPosition.z});
}

}
