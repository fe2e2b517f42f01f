#pragma once

#include "core/audio/AmbitGuid.h"
#include "game/economy/FloorCollisionCallbacks.h"

namespace vessen::inline game {

/// Can put its object back where it woke, as seen from the parent that it had then.
class Respawnable final : public Component, public IHitFloor {
public:
    AmbitGuid RespawnSound;
    bool RespawnWhenHittingFloor = false;

    static void Describe(TypeInfo<Respawnable>& type);

    void Respawn();
    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;

    Matrix4 startingRelativeTransform;
    Ref<Transform> startingParent;
};

/// Puts back each of its targets that leaves a box.
class RespawnFence final : public Component {
public:
    std::vector<Ref<Respawnable>> Targets;
    /// From its position, along the world's axes.
    Bounds FenceBounds;

    static void Describe(TypeInfo<RespawnFence>& type);

private:
    void FixedUpdate() override;
};

}
