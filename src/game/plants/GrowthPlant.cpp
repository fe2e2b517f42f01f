/*
 * Hangs a fruit on a plant, then swells and colours it step by step until it is ripe. Hang stores
 * the fruit and its renderer, and ShrinkScaleRoot picks the transform to scale, so both have to
 * run before Grow. LetGo uses the hold that Hang remembered to undo the right one, and then drops
 * the fruit.
 */
#include "game/plants/GrowthPlant.h"

#include "core/clock/LoopingManager.h"
#include "game/economy/Resource.h"

namespace vessen::inline game {

namespace {

constexpr PropertyId BaseColor = "_BaseColor";

}

VESSEN_REGISTER(RenderScaleRoot);

void GrowthPlant::Describe(TypeInfo<GrowthPlant>& type) {
    type.Extends<RemovablePlant>()
        .Field("FruitToSpawn", &GrowthPlant::FruitToSpawn)
        .Field("FruitPosition", &GrowthPlant::FruitPosition)
        .Field("TimeToGrowMeasures", &GrowthPlant::TimeToGrowMeasures)
        .Field("FruitScaleByGrowth", &GrowthPlant::FruitScaleByGrowth)
        .Field("FruitColorInitial", &GrowthPlant::FruitColorInitial)
        .Field("FruitColorChangeStart", &GrowthPlant::FruitColorChangeStart);
}

float GrowthPlant::StepsToGrow() const {
    return TimeToGrowMeasures * static_cast<float>(LoopingManager::FramesPerMeasure());
}

void GrowthPlant::Hang(const GameObject& newFruit, Hold howToHold) {
    growing = true;
    hold = howToHold;
    fruit = newFruit.GetComponent<KVRInteractableItem>();
    fruitRenderer = newFruit.GetComponentInChildren<Renderer>();
    // Read from the shared material, since the renderer's own properties are what ShowRipeness
    // overwrites.
    fruitColorFinal = fruitRenderer->SharedMaterial()->Properties.GetColor(BaseColor, Color::White);
    if (hold == Hold::Kinematic)
        kinematicLayer = fruit->KinematicState().AddOverrideLayer(true);
    else
        fruit->GetRigidbody()->SetUseGravity(false);
    SetBondable(false);
}

void GrowthPlant::LetGo() {
    SetBondable(true);
    if (hold == Hold::Kinematic)
        fruit->KinematicState().RemoveOverrideLayer(kinematicLayer);
    else
        fruit->GetRigidbody()->SetUseGravity(true);
    fruit->GetTransform().SetParent(nullptr);
    fruit = nullptr;
}

void GrowthPlant::SetBondable(bool can) const {
    if (const Ref<Resource> resource = fruit->GetComponent<Resource>())
        resource->CanBeBonded = can;
}

void GrowthPlant::ShrinkScaleRoot() {
    const Ref<RenderScaleRoot> marked = fruit->GetComponentInChildren<RenderScaleRoot>();
    scaleRoot = marked ? marked->GetTransform() : fruitRenderer->GetTransform();
    scaleRoot->SetLocalScale(Vector3(0.0f));
}

bool GrowthPlant::Grow() {
    if (!growing)
        return false;
    // With 2 measures of 100 frames, step 50 gives 0.25 and step 200 gives 1, which ends the
    // growth.
    const float growth = Clamp01(static_cast<float>(++growthFrames) / StepsToGrow());
    growing = growth < 1.0f;
    scaleRoot->SetLocalScale(Vector3(FruitScaleByGrowth.Evaluate(growth)));
    // ShowRipeness reads growing, so that has to be updated first.
    ShowRipeness(growth);
    return !growing;
}

void GrowthPlant::ShowRipeness(float growth) {
    // With a change start of 0.6, a growth of 0.8 gives 0.5, halfway between the colours. A ripe
    // fruit takes 1 outright, so even a start of 1, which leaves no range, ends in the final
    // colour.
    const float ripeness = growing ? InverseLerp(FruitColorChangeStart, 1.0f, growth) : 1.0f;
    fruitRenderer->Properties().SetColor(BaseColor, Lerp(FruitColorInitial, fruitColorFinal, ripeness));
}

}
