/*
 * Each fixed step turns the tool's swing into a blade length, then lets the shared sweep look for
 * something to bond. Speed passes through a curve to a spring target, and the spring's current
 * value sets both the blade's scale and its colour. A bond plays the sound and may end the tool.
 */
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
    saberRender = SaberScale->GetComponentInChildren<Renderer>();
    // With no renderer given, the sweep leaves the blade's visibility alone.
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
    // Bonded into a compound, the tool moves with the compound's body.
    const Ref<Rigidbody> body = GetComponentInParent<Rigidbody>();
    // The velocity at a point includes the body's spin, so turning on the spot counts as a swing
    // too.
    const float speed = body ? Length(body->GetPointVelocity(Loc_VelocityMeasure->Position())) : 0.0f;
    ExpansionSpring.TargetValue = ExpansionByVelocity.Evaluate(speed);
    ExpansionSpring.Step(Time::DeltaTime());
    SaberScale->SetLocalScale({1.0f, 1.0f, ExpansionSpring.CurrentValue});
    // The colour follows the sprung length, not its target, so it changes as the blade visibly
    // grows. A length of exactly 0.2 is still dark.
    if (saberRender)
        saberRender->Properties().SetColor("_EmissionColor",
                                           ExpansionSpring.CurrentValue > LitLength ? OnColor : OffColor);
}

void ExpandingBonder::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

}
