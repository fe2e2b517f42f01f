#pragma once

#include "core/player/PlayerRig.h"

namespace vessen::inline engine {
class Material;
class Rigidbody;
}

namespace vessen::inline core {

class SummonTarget;

/// An empty hand that grips aims at a SummonTarget, and its trigger lobs that into the hand.
class SummonGesture final : public Component {
public:
    static constexpr std::string_view TargetLayer = "Summonable";

    float FlightTimeSeconds = 1.0f;
    float MaxCastDistance = 3.0f;  ///< m
    float MinCastDistance = 0.2f;  ///< m: a target must be further than this
    /// The search is a cone of capsules, whose radius is this share of their far end's distance.
    float CastSpread = 0.2f;
    int CastSegments = 4;
    Ref<PlayerHand> Hand;
    /// Drawn over the target.
    Ref<Material> TargetMaterial;
    /// In place of a summon, which no clone could repeat.
    Signal<> SummonWhileCloning;

    static void Describe(TypeInfo<SummonGesture>& type);

    Ref<SummonTarget> CurrentTarget() const { return currentTargetObject; }

private:
    void FixedUpdate() override;
    void OnDisable() override { Highlight(nullptr); }

    void Highlight(Ref<SummonTarget> target);
    Ref<SummonTarget> CastForTarget();
    Ref<SummonTarget> BestOverlapped() const;
    void SummonCurrentTarget();
    void SummonObject(Rigidbody& body) const;

    Ref<SummonTarget> currentTargetObject;
    ButtonWatcher triggerButtonWatcher;
    std::vector<Ref<Collider>> overlapColliders;
};

}
