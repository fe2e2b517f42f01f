#pragma once

#include "engine/math/Random.h"
#include "game/plants/PlanterSpot.h"
#include "utilities/numbers/ShuffleRandom.h"

namespace vessen::inline kappel {
class KVRInteractableItem;
class KVRSnapSpot;
}

namespace vessen::inline utilities {
class MaterialPropertyOverride;
}

namespace vessen::inline prototype {

/// A stalk that grows for some measures of the musical clock, then offers a fruit on a snap spot, or, when it waits
/// for a cut, once a knife has struck it.
class PlantSpawner final : public Component, public IGrowable {
public:
    static constexpr uint32_t SpawnOrderSeed = 10292;
    static constexpr int SpawnOrderDecks = 3;

    std::vector<Ref<GameObject>> FruitsToSpawn;
    Ref<Transform> FruitPosition, GrowthHeight, DefaultHeight;
    /// Has a collider, which the knife cuts.
    Ref<GameObject> Stalk;
    float TimeToGrowMeasures = 1.0f;
    bool WaitForCut = false;
    /// Given back when the plant is pulled out.
    Ref<GameObject> OriginalSeed;
    Ref<KVRSnapSpot> FruitAttach;
    /// Its first two sets each take the growth, 0 to 1, as their first float.
    Ref<MaterialPropertyOverride> GrowthOverride;
    Ref<GameObject> ReadySphere;
    bool CanBeRemoved = false;
    Ref<KVRInteractableItem> RemovalGrabSpot;

    static void Describe(TypeInfo<PlantSpawner>& type);

    void OnPlant() override { SetCanBeRemoved(true); }
    void SetCanBeRemoved(bool can);
    bool IsGrowing() const { return growing; }
    float Growth() const { return growth; }
    /// Offers a fruit now.
    void SpawnFruit();
    void Cut();

private:
    void Awake() override;
    void OnEnable() override { Reset(); }
    void FixedUpdate() override;
    void Reset();
    void ShowGrowth();
    void ShowRipe(bool ripe);
    void PullOut();

    bool growing = true;
    float growth = 0.0f;
    float growthSpeed = 0.0f;  ///< per fixed step
    Random spawnOrderRandom{SpawnOrderSeed};
    std::optional<ShuffleRandom> spawnOrderGenerator;
    /// A fruit sits on the spot, and its going counts as its being taken.
    bool offering = false;
};

/// A pad that throws what lands on it straight up, twice as fast as it came, once.
class BouncyPlant final : public Component {
public:
    Ref<Collider> MainPad;

    static void Describe(TypeInfo<BouncyPlant>& type);

private:
    void Start() override;
    void Bounce(const Collision& collision);
};

}
