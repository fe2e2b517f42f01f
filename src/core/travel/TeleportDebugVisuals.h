#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Three markers that show where a teleport put the rig.
class TeleportDebugVisuals final : public Component {
public:
    Ref<Transform> TeleportTargetMarker, RigOriginMarker, RigHeadMarker;

    static void Describe(TypeInfo<TeleportDebugVisuals>& type);

    void UpdatePositions(const Vector3& teleportTargetPosition, const Vector3& rigOriginPosition,
                         const Vector3& rigHeadPosition);
};

}
