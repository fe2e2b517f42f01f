#pragma once

#include "engine/effects/ParticleSystem.h"
#include "engine/ui/TextBlock.h"

namespace vessen::inline game {

/// Where a petal of the seed flower holds its seed.
class InventorySeedSpot final : public Component {
public:
    Ref<TextBlock> NumberDisplay;
    Ref<ParticleSystem> SeedAddedEffect;

    static void Describe(TypeInfo<InventorySeedSpot>& type);
};

/// A petal's leaf, which is the first renderer below it and learns in "_TimeStart" when it opened.
class SeedSelectionPetal final : public Component {
public:
    /// The number is put beside this, upright and facing the player.
    Ref<Transform> SpawnLocation;
    Ref<TextBlock> Number;

    static void Describe(TypeInfo<SeedSelectionPetal>& type);

    void Open();

private:
    void Awake() override;
    void FixedUpdate() override;

    float timeOpened = 0.0f;  ///< s
    Ref<Renderer> leaf;
};

}
