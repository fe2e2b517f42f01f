#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/render/MeshRenderer.h"
#include "game/plants/GrowthPlant.h"

namespace vessen::inline game {

/// Its fruit hangs from an uncoiling stem until a blade enters the trigger on the plant's own object.
class CutPlant final : public GrowthPlant {
public:
    /// Its blend shape is the coiled stem.
    Ref<MeshRenderer> StemRenderer;
    /// 0 for straight, 1 for coiled.
    Curve StemCoilByGrowth;
    /// m: where the fruit is, from FruitPosition, on a coiled stem.
    Vector3 StemDisplacementCoiled;

    static void Describe(TypeInfo<CutPlant>& type);

    void OnPlant() override;
    /// Does nothing to an unripe fruit.
    void BladeCut();

private:
    void Start() override { growthPerFrame = 1.0f / StepsToGrow(); }
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override { StopRegrowSound(); }
    std::optional<Vector3> RemovalSoundPosition(const Vector3&) const override { return {}; }

    void ResetGrowth();
    void StopRegrowSound();
    void ShowGrowth();

    /// A running sum, whose rounding makes a measure of 144 steps take 145. Recorded machines depend on that.
    float growth = 0.0f;
    float growthPerFrame = 0.0f;
    EventInstance regrowSound;
};

}
