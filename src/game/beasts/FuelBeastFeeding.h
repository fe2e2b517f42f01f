#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/animation/Marker.h"
#include "engine/math/Random.h"
#include "engine/render/PropertyBlock.h"
#include "game/economy/FloorCollisionCallbacks.h"
#include "game/economy/ResourceCollection.h"
#include "game/story/Flow.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Animator;
class ClipPlayer;
class PlayableDirector;
class Renderer;
class TextBlock;
}

namespace vessen::inline game {

/// A pump on the beast's back that fires fruit of one kind at the markers of its own timeline, once the beast has
/// opened it: a "start" marker begins each pass with the same spins, and every marker without data fires one fruit.
class FruitSpout final : public SavableBehaviour, public INotificationReceiver {
public:
    /// The pump clears its throat for so long after it opens.
    static constexpr float TurnOnDelay = 3.0f;  ///< s

    float FruitSpeed = 2.5f;  ///< m/s
    float FruitSpin = 3.0f;
    ResourceFlavor Resource{};
    Ref<PlayableDirector> Director;
    Ref<Animator> PumpAnimator;
    float PumpSpeed = 1.0f;
    /// The nozzle: it fires along its forward axis.
    Ref<Transform> Loc_Output;

    static void Describe(TypeInfo<FruitSpout>& type);

    void TurnOn();
    bool IsOn() const { return isOn; }
    void FireFruit();
    void RecreateRand() { rand = Random(42); }
    void OnNotify(PlayableDirector& origin, const Marker& marker) override;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;

    Random rand{42};
    bool isOn = false;
    float timeTurnedOn = 0.0f;  ///< game time, s
};

/// Soaks up whatever fruit touches it, swelling with juice of the kind it holds most, until the beast eats it. Dropped
/// on the floor, it bursts with all it held.
class FruitSponge final : public Component, public IHitFloor {
public:
    /// Full at so many fruit.
    static constexpr int FullAt = 20;

    float MinJuiceScale = 0.3f, MaxJuiceScale = 1.0f, MinShellScale = 1.0f, MaxShellScale = 1.3f;
    Ref<TextBlock> ResourceText;
    Ref<ClipPlayer> Animation;
    Ref<Renderer> Juice;
    Ref<Transform> Shell;
    ResourceCollection Resources;

    static void Describe(TypeInfo<FruitSponge>& type);

    int NumAbsorbed() const { return numAbsorbed; }
    const SpringFloat& JuiceScale() const { return juiceScale; }
    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void ColorJuice();

    SpringFloat juiceScale{30.0f, 5.0f};
    int numAbsorbed = 0;
};

/// Destroys every fruit that falls into it.
class ResourceEater final : public Component {
public:
    static void Describe(TypeInfo<ResourceEater>&) {}

private:
    void OnTriggerEnter(Collider& other) override;
};

/// The sleeping beast lifts its head the first time the player comes up to it.
class Flow_RaiseTheBeast final : public Flow {
public:
    Ref<Animator> FuelBeastAnimator;
    /// In front of the beast.
    Ref<Collider> Trigger;

    Flow_RaiseTheBeast() { RunOnAwake = true; }
    static void Describe(TypeInfo<Flow_RaiseTheBeast>& type);

private:
    Routine FlowScript() override;
};

}
