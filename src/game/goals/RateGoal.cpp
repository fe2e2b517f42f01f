/*
 * Sorts what lands in a bucket: the right flavor is reported to the OutputTracker on the same
 * object and swallowed, anything else is thrown back. A reward, if there is one, is locked at
 * Awake and released by OnGoalMet, which is exposed by name for wiring; nothing here judges
 * whether the goal is reached.
 */
#include "game/goals/RateGoal.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/hud/HandNotice.h"
#include "engine/animation/Animator.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

VESSEN_REGISTER(RateGoal);

void RateGoal::Describe(TypeInfo<RateGoal>& type) {
    type.Field("InBucketTrigger", &RateGoal::InBucketTrigger)
        .Field("DesignatedResourceFlavor", &RateGoal::DesignatedResourceFlavor)
        .Field("RewardItem", &RateGoal::RewardItem)
        .Method("OnGoalMet", &RateGoal::OnGoalMet);
}

void RateGoal::Awake() {
    animator = GetComponent<Animator>();
    output = GetComponent<OutputTracker>();
    TriggerStreams::Of(*InBucketTrigger).OnEnter.Subscribe(this, [this](Ref<Collider> entering) {
        Receive(*entering);
    });
    // The bucket is already subscribed by now, so it works without a reward.
    if (!RewardItem)
        return;
    HoldReward(true);
    RewardItem->OnGrabRefused.Subscribe(this,
                                        [](Ref<KVRHand> hand) { HandNotice::Show(hand->GetTransform(), NotYetText); });
}

void RateGoal::Receive(const Collider& entering) {
    if (!arrival.Notice(*InBucketTrigger, entering))
        return;
    if (arrival.IsAllOf(DesignatedResourceFlavor)) {
        animator->SetTrigger("TriggerAccept");
        // The count is read before Swallow consumes the arrival. Three bonded pieces make one
        // event of 3, which DrainGauge counts as one delivery and ThroughputMetric as three units.
        output->ResourceGeneration.Emit({static_cast<int>(arrival.Resources().size()), DesignatedResourceFlavor});
        arrival.Swallow();
    } else {
        animator->SetTrigger("TriggerReject");
        arrival.TossOut();
    }
}

void RateGoal::OnGoalMet() {
    if (!RewardItem)
        return;
    HoldReward(false);
    FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Toss, GetTransform().Position());
}

// Both settings change together: a held reward refuses hands and is kinematic, so that physics
// does not carry it off.
void RateGoal::HoldReward(bool held) const {
    RewardItem->CanBeGrabbed = !held;
    RewardItem->KinematicState().SetBaseValue(held);
}

}
