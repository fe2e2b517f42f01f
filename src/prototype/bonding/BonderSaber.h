#pragma once

#include "prototype/bonding/SaberSweep.h"

namespace vessen::inline prototype {

/// A blade that, while held, bonds each grabbable it passes through to the one it touched before.
class BonderSaber final : public CoroutineBehaviour, public IHitFloor {
public:
    Ref<BonderProng> Saber;
    Ref<GameObject> BondPrefab, ExplodePrefab;
    /// The saber's centre.
    Ref<Transform> Loc_CenterOfNet;
    bool DestroyOnUse = false;

    BonderSaber() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<BonderSaber>& type);

    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;
    void FixedUpdate() override;

    SaberSweep sweep;
};

}
