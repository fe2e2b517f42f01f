#pragma once

#include "kappel/hands/KVRHand.h"

namespace vessen::inline kappel {

/// A hand's solid counterpart, which is put at the tracked pose in every step. It lies outside the hand's own object.
class KVRPhysicalController final : public Component {
public:
    Ref<KVRHand> Hand;

    static void Describe(TypeInfo<KVRPhysicalController>& type);

    void Initialize(KVRHand& trackingHand, bool initialState);
    bool State() const { return state; }
    void On();
    void Off();
    void DroppedBecauseOfDistance() { Hand->ForceGhost(); }

private:
    void FixedUpdate() override;

    Ref<Rigidbody> body;
    bool state = false;
};

}
