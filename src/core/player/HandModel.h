#pragma once

#include "core/player/PlayerRig.h"

namespace vessen::inline core {

/// Closes the drawn hand beside it, by its blend shape, as far as the player squeezes.
class HandModel final : public Component {
public:
    /// How far the hand is closed when nothing is pressed, 0 to 1.
    float Relaxed = 0.2f;
    float Quickness = 25.0f;  ///< 1/s

    static void Describe(TypeInfo<HandModel>& type);

private:
    void Awake() override { hand = GetComponentInParent<PlayerHand>(); }
    void Update() override;
    float Squeeze() const;

    Ref<PlayerHand> hand;
};

}
