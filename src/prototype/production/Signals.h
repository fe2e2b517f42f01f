#pragma once

#include "engine/scene/Component.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline kappel {
class KVRInteractable;
}

namespace vessen::inline game {
class ChallengeItem;
}

namespace vessen::inline utilities {
class MaterialPropertyOverride;
struct ShaderPropertyValue;
}

namespace vessen::inline prototype {

/// A case whose glass screen rises once every challenge it lists is met; only then can its prize be taken.
class PrizeBox final : public Component {
public:
    std::vector<Ref<ChallengeItem>> ChallengeItemsRequired;
    /// Slides up and down, in its parent's space.
    Ref<GameObject> Screen;
    /// A trigger, which knows when the prize sits behind the screen.
    Ref<Collider> ScreenCollider;
    Ref<KVRInteractable> GrabbablePrize;
    float ScreenClosedHeight = 0.0f, ScreenOpenHeight = 0.3f;  ///< m
    SpringFloat Lift{10.0f, 1.0f};

    static void Describe(TypeInfo<PrizeBox>& type);

    bool AllSatisfied() const;
    bool PrizeInScreen() const { return prizeInScreen; }

private:
    void Awake() override;
    void FixedUpdate() override;
    void Refresh();
    bool IsPrize(const Collider& collider) const;

    bool prizeInScreen = false;
};

/// A wire that lights along its length, as far as its fill.
class SignalWire final : public Component {
public:
    SpringFloat FillSpring{60.0f, 12.0f};

    static void Describe(TypeInfo<SignalWire>& type);

    /// Now; setting it gives the target, which the light runs to.
    float Fill() const { return FillSpring.CurrentValue; }
    void SetFill(float target) { FillSpring.TargetValue = target; }

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<MaterialPropertyOverride> material;
    std::shared_ptr<ShaderPropertyValue> dist;
};

/// Fills its wire while its challenge is met.
class SignalChallengeItem final : public Component {
public:
    Ref<ChallengeItem> Challenge;

    static void Describe(TypeInfo<SignalChallengeItem>& type);

private:
    void Awake() override;

    Ref<SignalWire> wire;
};

}
