#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/animation/PlayableDirector.h"
#include "game/economy/ResourceCollection.h"
#include "utilities/physics/CollisionTracker.h"

namespace vessen::inline core {
class PlayerRig;
}

namespace vessen::inline game {

class InventorySeedSpot;
class Seed;
class SeedPack;

/// The player's wallet of seeds, and the flower that offers them at a press of the main hand's secondary button.
/// While it is disabled the button does nothing.
class Inventory final : public SavableBehaviour {
public:
    /// The row of the window's key card that shows only while it is enabled.
    static constexpr std::string_view KeyCardAction = "seed bag";
    /// Over the main hand when its button is pressed while it is disabled.
    static constexpr std::string_view NotYetText = "Your seed bag opens once\nyou've picked up a seed.";

    /// Plays the flower, whose object is active exactly while that shows.
    Ref<PlayableDirector> SeedHolder;
    /// The opening timeline has to activate the return region's object.
    Ref<Timeline> OpenSeedHolderPlayable, CloseSeedHolderPlayable;
    Ref<Collider> ReturnToInventoryRegion;
    Ref<GameObject> ReturnToInventoryIndicator;
    /// The petals, and the kind that each offers.
    std::vector<Ref<InventorySeedSpot>> SeedSpots;
    std::vector<ResourceFlavor> ResourceFlavors;
    float MaxHandRadius = 0.4f;  ///< m along the floor: a main hand further away closes it

    ResourceCollection Seeds;
    /// The seeds and packs in the return region.
    CollisionTracker HoveringSeeds{&IsSeedOrPack};
    Signal<Ref<Seed>> OnPlayerGrabsNewSeed;
    Signal<> OnOpenInventory, OnCloseInventory;

    static void Describe(TypeInfo<Inventory>& type);
    /// Throws unless exactly one is loaded.
    static Inventory& Instance();
    /// Whether a seed or pack that is released now goes into the wallet.
    static bool WouldTake(const GameObject& released);

    bool IsOpen() const { return SeedHolder->GetGameObject().IsActiveSelf(); }
    void OpenSeedSelector(const PlayerRig& rig);
    void CloseSeedSelector();
    void MoveToHand();
    void UpdatePetals();
    void SpawnSeed(Transform& parent, ResourceFlavor seedType);
    /// The first seed of a kind that the open flower offers, if any.
    Ref<Seed> FloatingSeed(ResourceFlavor kind) const;

    /// These two destroy what they are given.
    void AddFreeSeedToInventory(Seed& seed);
    void AddSeedPack(SeedPack& pack);
    void PlaySeedAddedEffect(ResourceFlavor kind);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    static bool IsSeedOrPack(const Collider& collider);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Toggle();
    void TakeOut(Seed& seed, ResourceFlavor seedType);
    void Deposit(ResourceFlavor kind, GameObject& container);

    ScopedSubscription openButton;
    std::vector<Ref<Seed>> floatingSeeds;
    /// Taken out and not yet used: a save counts them back in.
    std::vector<Ref<Seed>> seedsInWorld;
};

}
