#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/math/Random.h"
#include "game/economy/ResourceCollection.h"

namespace vessen::inline engine {
class TextBlock;
}

namespace vessen::inline game {

class FruitChute;
class Platform;

/// The player's one bank. It also keeps the rooms that the player is not in producing, at their measured rates.
class Stockpile final : public SavableBehaviour {
public:
    /// One kind on each, in the order the kinds came.
    std::vector<Ref<TextBlock>> ResourcesTextAreas;
    Signal<> OnResourcesChange;

    static void Describe(TypeInfo<Stockpile>& type);
    /// Throws unless exactly one is loaded.
    static Stockpile& Instance();

    bool HasResources(const ResourceAmount& amount) const { return resources[amount.Flavor] >= amount.Number; }
    int GetResourceNumber(ResourceFlavor flavor) const { return resources.GetRounded(flavor); }
    float GetResourceNumberFloat(ResourceFlavor flavor) const { return resources[flavor]; }
    /// The whole amounts that it holds.
    auto begin() const { return resources.begin(); }
    auto end() const { return resources.end(); }

    /// All of it, or nothing.
    bool TryDeductResources(const ResourceAmount& amount);
    /// With playEvent, each unit is seen falling down a chute.
    void AddResources(const ResourceAmount& amount, bool playEvent);
    /// Refuses, with a warning, to go below zero.
    void ChangeResources(ResourceFlavor flavor, float delta);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;

    void ProduceInBackground(Platform& room);
    void Change(ResourceFlavor flavor, float delta) { resources.Set(flavor, resources[flavor] + delta); }
    void DropThroughChutes(const ResourceAmount& amount);
    void UpdatePanels();

    ResourceCollection resources;
    std::vector<Ref<FruitChute>> chutes;
    Random chuteChoice;
    /// What each panel shows, so that a fraction more costs no new text.
    std::vector<std::optional<ResourceAmount>> shown;
};

}
