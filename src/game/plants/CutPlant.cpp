/*
 * Grows a fruit on a stem and gives it up when a knife blade enters the trigger. Each fixed step
 * adds to growth until it reaches 1, and ShowGrowth turns that one number into the stem's shape
 * and the fruit's size, place and ripeness. A cut releases the ripe fruit and starts the next at
 * once through ResetGrowth, which FixedUpdate also calls whenever there is no fruit.
 */
#include "game/plants/CutPlant.h"

#include "core/audio/FmodAudio.h"
#include "core/clock/LoopingManager.h"
#include "game/bonding/Knife.h"

namespace vessen::inline game {

VESSEN_REGISTER(CutPlant);

void CutPlant::Describe(TypeInfo<CutPlant>& type) {
    type.Extends<GrowthPlant>()
        .Field("StemRenderer", &CutPlant::StemRenderer)
        .Field("StemCoilByGrowth", &CutPlant::StemCoilByGrowth)
        .Field("StemDisplacementCoiled", &CutPlant::StemDisplacementCoiled)
        .ExecuteAfter<LoopingManager>();
}

void CutPlant::OnPlant() {
    FmodAudio::PlayOneShot(FmodEvents::Plants_CutPlant_GrowIn, GetTransform().Position());
}

void CutPlant::FixedUpdate() {
    if (!fruit)
        ResetGrowth();
    if (!growing)
        return;
    growth += growthPerFrame;
    // The last step may overshoot: with 144 steps to grow, the 145th leaves growth near 1.007, and
    // the curves are evaluated there.
    growing = growth < 1.0f;
    ShowGrowth();
}

void CutPlant::OnTriggerEnter(Collider& other) {
    if (other.GetComponent<KnifeBlade>())
        BladeCut();
}

void CutPlant::BladeCut() {
    if (growing || !fruit)
        return;
    FmodAudio::PlayOneShot(FmodEvents::Plants_CutPlant_CutStalk, GetTransform().Position());
    // Has to happen before ResetGrowth, which puts a new, locked fruit in this member.
    fruit->CanBeGrabbed = true;
    LetGo();
    ResetGrowth();
}

void CutPlant::ResetGrowth() {
    // The old instance is released before the member is overwritten, while there is still a handle
    // to it.
    StopRegrowSound();
    regrowSound =
        FmodAudio::CreateEvent(FmodEvents::Plants_CutPlant_ReGrow, GetGameObject(), GetTransform().Position());
    regrowSound.Start();

    growth = 0.0f;
    const Vector3 coiledEnd = FruitPosition->TransformPoint(StemCoilByGrowth.Evaluate(growth) * StemDisplacementCoiled);
    Hang(*Instantiate(FruitToSpawn,
                      {.Parent = FruitPosition, .Position = coiledEnd, .Rotation = FruitPosition->Rotation()}));
    fruit->CanBeGrabbed = false;
    // At full size it would shove the fruit that was just cut.
    ShowGrowth();
}

void CutPlant::StopRegrowSound() {
    regrowSound.Stop(StopMode::AllowFadeOut);
    regrowSound.Release();
}

void CutPlant::ShowGrowth() {
    const float coil = StemCoilByGrowth.Evaluate(growth);
    StemRenderer->BlendShapeWeight = coil * 100.0f;
    fruit->GetTransform().SetLocalScale(Vector3(FruitScaleByGrowth.Evaluate(growth)));
    fruit->GetTransform().SetLocalPosition(coil * StemDisplacementCoiled);
    ShowRipeness(growth);
}

}
