#include "prototype/bonding/ExpandingBonder.h"

#include "engine/render/Renderer.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(ExpandingBonder);

void ExpandingBonder::Describe(TypeInfo<ExpandingBonder>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("DestroyOnUse", &ExpandingBonder::DestroyOnUse)
        .Field("ExpansionByVelocity", &ExpandingBonder::ExpansionByVelocity)
        .Field("ExpansionSpring", &ExpandingBonder::ExpansionSpring)
        .Field("OnColor", &ExpandingBonder::OnColor)
        .Field("OffColor", &ExpandingBonder::OffColor)
        .Field("Saber", &ExpandingBonder::Saber)
        .Field("SaberScale", &ExpandingBonder::SaberScale)
        .Field("BondPrefab", &ExpandingBonder::BondPrefab)
        .Field("ExplodePrefab", &ExpandingBonder::ExplodePrefab)
        .Field("Loc_CenterOfNet", &ExpandingBonder::Loc_CenterOfNet)
        .Field("Loc_VelocityMeasure", &ExpandingBonder::Loc_VelocityMeasure);
}

void ExpandingBonder::Awake() {
    CoroutineBehaviour::Awake();
    body = GetComponent<Rigidbody>();
    saberRender = SaberScale->GetComponentInChildren<Renderer>();
    sweep.Attach(*this, {});
}

void ExpandingBonder::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    Expand();
    if (sweep.Step(*Saber, *Loc_CenterOfNet, BondPrefab)) {
        Bonder::PlayBondSound(*this);
        if (DestroyOnUse)
            RunCoroutine(Bonder::TimedDestroy(this, ExplodePrefab));
    }
}

void ExpandingBonder::Expand() {
    const float speed = Length(body->GetPointVelocity(Loc_VelocityMeasure->Position()));
    ExpansionSpring.TargetValue = ExpansionByVelocity.Evaluate(speed);
    ExpansionSpring.Step(Time::DeltaTime());
    SaberScale->SetLocalScale({1.0f, 1.0f, ExpansionSpring.CurrentValue});
    if (saberRender)
        saberRender->Properties().SetColor("_EmissionColor",
                                           ExpansionSpring.CurrentValue > LitLength ? OnColor : OffColor);
}

void ExpandingBonder::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

}
