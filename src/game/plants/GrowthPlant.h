#pragma once

#include "engine/render/Renderer.h"
#include "game/plants/RemovablePlant.h"

namespace vessen::inline game {

/// Marks the child of a fruit that is scaled while it grows.
class RenderScaleRoot final : public Component {};

/// A plant that ripens one fruit at a time, counting fixed steps so that a clone finds it ripe on every loop alike.
class GrowthPlant : public RemovablePlant {
public:
    Ref<GameObject> FruitToSpawn;
    Ref<Transform> FruitPosition;
    float TimeToGrowMeasures = 1.0f;
    /// Growth runs from 0 to 1.
    Curve FruitScaleByGrowth;
    /// The "_BaseColor" of a young fruit, and the growth from which that turns into its material's.
    Color FruitColorInitial = Color::White;
    float FruitColorChangeStart = 0.0f;

    static void Describe(TypeInfo<GrowthPlant>& type);

    bool IsRipe() const { return !growing; }
    /// The steps that its fruit has grown, where Grow counts them.
    int GrowthFrames() const { return growthFrames; }
    /// Empty before its first step.
    Ref<KVRInteractableItem> Fruit() const { return fruit; }

protected:
    /// How a hanging fruit is kept in place: still, or free but weightless, so that a touch sets it off.
    enum class Hold { Kinematic, Weightless };

    float StepsToGrow() const;
    /// Makes a new object its fruit: held in place, unripe and not to be bonded.
    void Hang(const GameObject& newFruit, Hold hold = Hold::Kinematic);
    /// The fruit becomes a free object, and the plant has none.
    void LetGo();
    void ShowRipeness(float growth);
    void SetBondable(bool can) const;
    /// The fruit's RenderScaleRoot, or else its renderer's object, shrunk to nothing.
    void ShrinkScaleRoot();
    /// Counts a step of growth and shows it; true in the step in which the fruit ripens.
    bool Grow();

    Ref<KVRInteractableItem> fruit;
    Ref<Renderer> fruitRenderer;
    Ref<Transform> scaleRoot;
    bool growing = true;
    int growthFrames = 0;

private:
    Hold hold = Hold::Kinematic;
    ModifierLayer<bool> kinematicLayer;
    Color fruitColorFinal;
};

}
