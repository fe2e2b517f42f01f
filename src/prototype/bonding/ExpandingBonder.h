#pragma once

#include "prototype/bonding/SaberSweep.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline prototype {

/// A saber whose blade grows with the speed at which it is swung, and glows while it is long enough to bond.
class ExpandingBonder final : public CoroutineBehaviour, public IHitFloor {
public:
    /// Below this length the blade is dark.
    static constexpr float LitLength = 0.2f;

    bool DestroyOnUse = false;
    /// From m/s to the blade's length factor.
    Curve ExpansionByVelocity;
    SpringFloat ExpansionSpring;
    Color OnColor, OffColor;
    Ref<BonderProng> Saber;
    /// Scaled along its z axis.
    Ref<Transform> SaberScale;
    Ref<GameObject> BondPrefab, ExplodePrefab;
    Ref<Transform> Loc_CenterOfNet;
    /// Where the speed is measured.
    Ref<Transform> Loc_VelocityMeasure;

    ExpandingBonder() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<ExpandingBonder>& type);

    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void Expand();

    SaberSweep sweep;
    Ref<Renderer> saberRender;
};

}
