#pragma once

#include "kappel/hands/KVRHand.h"

namespace vessen::inline kappel {

/// A free body that reaches a hand's pose in every step, so that it strikes things with the hand's speed.
class PianoHandCollider final : public Component {
public:
    Ref<KVRHand> Hand;

    static void Describe(TypeInfo<PianoHandCollider>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<Rigidbody> body;
};

}
