/*
 * Runs a held blade that bonds the objects it meets one after another. The chaining is done by the
 * shared sweep; a true step means a bond was made, which is followed by the sound and, if so set,
 * the tool's delayed destruction.
 */
#include "prototype/bonding/BonderSaber.h"

#include "engine/render/Renderer.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(BonderSaber);

void BonderSaber::Describe(TypeInfo<BonderSaber>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("Saber", &BonderSaber::Saber)
        .Field("BondPrefab", &BonderSaber::BondPrefab)
        .Field("ExplodePrefab", &BonderSaber::ExplodePrefab)
        .Field("Loc_CenterOfNet", &BonderSaber::Loc_CenterOfNet)
        .Field("DestroyOnUse", &BonderSaber::DestroyOnUse);
}

void BonderSaber::Awake() {
    CoroutineBehaviour::Awake();
    // The sweep shows this renderer on grab and hides it on release.
    sweep.Attach(*this, Saber->GetComponent<Renderer>());
}

void BonderSaber::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    if (sweep.Step(*Saber, *Loc_CenterOfNet, BondPrefab)) {
        Bonder::PlayBondSound(*this);
        if (DestroyOnUse)
            RunCoroutine(Bonder::TimedDestroy(this, ExplodePrefab));
    }
}

void BonderSaber::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

}
