#pragma once

#include "game/economy/FruitCollector.h"

namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline game {

class SeedPack;

/// Sells one thing for so many of a kind: out of a collector at the pull of a lever, or dropped into its own bucket.
class PurchaseStation final : public SavableBehaviour {
public:
    /// The price.
    ResourceAmount Input{5, ResourceFlavor::PluckPlantSeedFragment};
    /// More than one comes as a seed pack.
    ResourceAmount Output{1, ResourceFlavor::PluckPlantSeed};
    bool UsingCollector = true;
    bool InfiniteSeedPack = false;
    Ref<Collider> InBucketCollider;
    Ref<TextBlock> InputSignText, OutputSignText;
    Ref<Transform> Loc_Spawn;
    Ref<SeedPack> SeedPackPrefab;
    Ref<FruitCollector> Collector;
    Ref<KVRLever> Lever;
    /// With what was bought by the lever.
    Signal<ResourceAmount> OnPurchased;

    static void Describe(TypeInfo<PurchaseStation>& type);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    ResourceAmount EffectiveOutput() const;
    void BuyFromCollector();
    void Receive(const Collider& entering);
    void ShowPrice() const;
    void SpawnOutput() const;

    /// What the bucket has been paid so far.
    ResourceAmount currentAmount;
    BucketArrival arrival;
};

}
