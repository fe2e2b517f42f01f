#pragma once

#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline game {

class Seed;

/// A part of a plant that hears of its planting: never of a plant that a scene placed or a save restored.
class IGrowable {
public:
    virtual ~IGrowable() = default;
    virtual void OnPlant() = 0;
};

/// Marks what a spot shows while a seed is held above it.
class PlanterHighlight final : public Component {};

/// Where a seed becomes a plant. It saves what stands on it, unless that is as the scene has it.
class PlanterSpot final : public SavableBehaviour {
public:
    Ref<GameObject> CurrentPlant;
    Signal<Ref<Seed>> OnPlant;

    static void Describe(TypeInfo<PlanterSpot>& type);

    void PlantSeed(Seed& seed);
    void SetSeedHoveringThisFrame() { seedHovering = true; }

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void OnAfterDeserialize() override { scenePlant = CurrentPlant; }
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void SpawnPlant(Ref<GameObject> prefab, const Quaternion& localRotation);

    Ref<GameObject> scenePlant;
    Ref<PlanterHighlight> highlight;
    bool seedHovering = false;
};

}
