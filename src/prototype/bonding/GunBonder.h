#pragma once

#include "prototype/bonding/Bonder.h"

namespace vessen::inline engine {
class Animator;
}

namespace vessen::inline game {
class Resource;
}

namespace vessen::inline prototype {

/// Shoots a thick ray and bonds the first two loose resources along it, if they lie close enough together.
class GunBonder final : public CoroutineBehaviour, public IHitFloor {
public:
    /// m along the shot between the first resource and the second.
    static constexpr float MaxDistanceBetweenBonds = 0.75f;
    static constexpr float ShotRadius = 0.35f;  ///< m
    static constexpr float ShotLength = 30.0f;  ///< m

    Ref<GameObject> BondPrefab;
    bool DestroyOnFire = false;
    /// The shot leaves from here, along its forward axis.
    Ref<Transform> Loc_StartRaycast;
    /// Shown while held.
    Ref<GameObject> Laser;
    Ref<engine::Animator> Animator;
    Ref<GameObject> ExplodePrefab;

    GunBonder() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<GunBonder>& type);

    /// The two resources that a shot from here would bond, left first; empty ones when it would bond nothing.
    std::pair<Ref<Resource>, Ref<Resource>> PickResources() const;
    void Fire();
    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;
    void ShowLaser(bool shown);

    EventInstance bondingLoop;
};

}
