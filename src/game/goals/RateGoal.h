#pragma once

#include "game/economy/BucketArrival.h"
#include "game/economy/OutputTracker.h"

namespace vessen::inline engine {
class Animator;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

/// A bucket for one kind, bonded or loose, that reports to the tracker beside it and holds a reward until told.
class RateGoal final : public Component {
public:
    /// Over a hand that closes on the reward while the case still holds it.
    static constexpr std::string_view NotYetText = "It's yours once the\ngauge is full: keep\nits bucket fed.";

    Ref<Collider> InBucketTrigger;
    ResourceFlavor DesignatedResourceFlavor{};
    /// Optional.
    Ref<KVRInteractableItem> RewardItem;

    static void Describe(TypeInfo<RateGoal>& type);

    /// For a gauge to be wired to.
    void OnGoalMet();

private:
    void Awake() override;
    void Receive(const Collider& entering);
    void HoldReward(bool held) const;

    Ref<Animator> animator;
    Ref<OutputTracker> output;
    BucketArrival arrival;
};

}
