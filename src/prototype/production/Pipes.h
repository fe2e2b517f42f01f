#pragma once

#include "engine/math/Random.h"
#include "game/economy/BucketArrival.h"
#include "game/economy/ResourceFlavor.h"
#include "game/platforms/PlatformRef.h"

namespace vessen::inline game {
class OutputTracker;
}

namespace vessen::inline prototype {

/// A pipe that pours out another room's measured output: each period of some measures, as many fruit as that room makes
/// in it, one to a slot from the period's start, counted on the room clock.
class InputPipe final : public Component {
public:
    static constexpr uint32_t SpinSeed = 5;
    /// The spins repeat with this many measures.
    static constexpr int SpinRepeatMeasures = 4;

    float FruitSpeed = 2.5f;  ///< m/s
    float FruitSpin = 3.0f;
    int MeasuresPerPeriod = 2;
    int MaxFruitPerMeasure = 5;
    PlatformRef SourcePlatform;
    /// Where the fruit comes out, along its forward axis.
    Ref<Transform> Loc_SpawnFruit;

    static void Describe(TypeInfo<InputPipe>& type);

    /// Fruit in a period at this rate, and the frames from one slot to the next.
    int FruitPerPeriod(float ratePerSecond) const;
    int SlotFrames() const;

private:
    void Awake() override { rand = Random(SpinSeed); }
    void FixedUpdate() override;
    void Emit(ResourceFlavor flavor);

    Ref<Platform> platformObject;
    Random rand{SpinSeed};
};

/// A bucket that takes loose fruit of one kind as a machine's output, and throws back anything else.
class OutputPipe final : public Component {
public:
    Ref<Collider> InBucketTrigger;
    ResourceFlavor DesignatedFlavor{};
    /// By default the first above it.
    Ref<OutputTracker> Output;

    static void Describe(TypeInfo<OutputPipe>& type);

private:
    void Awake() override;
    void Take(const Collider& entering);

    BucketArrival arrival;
};

}
