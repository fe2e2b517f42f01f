#pragma once

#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline kappel {

/// A knob that a hand draws along the line between two points.
class KVRSlider final : public KVRInteractable {
public:
    /// 0 at the start, 1 at the end.
    float CurrentValue = 0.0f;
    Ref<Transform> StartPoint, EndPoint;
    float AttachedPositionMagic = 3000.0f;  ///< 1/s²

    static void Describe(TypeInfo<KVRSlider>& type);

    void BeginInteraction(KVRHand& hand) override;
    void EndInteraction(KVRHand& hand) override;

private:
    void Awake() override;
    void FixedUpdate() override;

    /// Where the knob was when each of AttachedHands took hold, in that hand's space.
    std::vector<Vector3> pickupPoints;
};

}
