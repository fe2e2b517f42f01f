#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "game/economy/BucketArrival.h"
#include "game/economy/ResourceCollection.h"

namespace vessen::inline engine {
class Animator;
class TextBlock;
}

namespace vessen::inline game {

class DockToCollector;
class OutputTracker;
class Platform;
class TollBooth;

/// A room's bucket. It counts loose fruit of one kind, which is the player's only once it is pumped or harvested.
class FruitCollector final : public SavableBehaviour {
public:
    /// What it refuses is tossed away from this trigger's origin.
    Ref<Collider> InBucketTrigger;
    std::vector<Ref<TextBlock>> UICards;
    /// Without one, the tracker on or above it, if any.
    Ref<OutputTracker> Output;
    /// Optional: while it is active, the auto harvester sits on the first port.
    Ref<TollBooth> AutoHarvesterTollBooth;
    Ref<DockToCollector> AutoHarvesterPrefab;
    /// Otherwise it takes the kind that it holds, and any kind while it is empty.
    bool UseDesignatedResourceFlavor = false;
    ResourceFlavor DesignatedResourceFlavor{};
    std::vector<ResourceAmount> StartingResources;

    ResourceCollection Resources;
    Signal<> OnResourceChange;

    static void Describe(TypeInfo<FruitCollector>& type);

    /// Its room's setting: deposits then go straight to the stockpile. Never, outside a room.
    bool AutoHarvestEnabled() const;
    void SetAutoHarvestEnabled(bool value);
    /// Every whole unit it holds goes to the stockpile, without falling copies, and it is left empty.
    void BankAll();
    void InBucketTriggerEnter(Collider& collider);
    void UpdateCards() const;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;

    std::optional<ResourceFlavor> RequiredFlavor() const;
    void CountArrivals();
    void FollowToll(bool active);

    Ref<Animator> animator;
    Ref<Platform> platform;
    Ref<DockToCollector> autoHarvester;
    BucketArrival arrival;
};

}
