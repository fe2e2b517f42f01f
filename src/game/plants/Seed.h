#pragma once

#include "core/audio/AmbitGuid.h"
#include "core/serialization/SavableBehaviour.h"
#include "engine/physics/Physics.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline engine {
class TextBlock;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

class PlanterSpot;

/// Plants itself on an empty spot that it touches. Released over the open seed flower, it returns to the wallet.
class Seed final : public SavableBehaviour {
public:
    /// The plant's template, which must be a savable asset.
    Ref<GameObject> SpawnedObject;
    /// Empty for the usual sound.
    AmbitGuid GrowInSound;
    Signal<Ref<PlanterSpot>> OnPlant;

    static void Describe(TypeInfo<Seed>& type);

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<KVRInteractableItem> item;
    std::vector<RaycastHit> hits;
};

/// A bag of seeds, which is emptied into the wallet by releasing it over the open seed flower.
class SeedPack final : public Component {
public:
    ResourceAmount Resource;
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<SeedPack>& type);

    void UpdateText();

private:
    void Awake() override;
};

}
