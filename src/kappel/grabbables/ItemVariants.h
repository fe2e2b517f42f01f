#pragma once

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline kappel {

/// An item that puts itself into an idle hand that lingers on it.
class KVRInteractableItemAutoAttach final : public KVRInteractableItem {
public:
    float PickupAfterSeconds = 0.5f;

    static void Describe(TypeInfo<KVRInteractableItemAutoAttach>& type);

    void EndInteraction(KVRHand& hand) override;

private:
    void FixedUpdate() override;
};

/// An item that goes exactly where the hand does, through anything in the way.
class KVRInteractableItemClippable final : public KVRInteractableItem {
public:
    void BeginInteraction(KVRHand& hand) override;
    void EndInteraction(KVRHand& hand) override;

private:
    void UpdateVelocities(KVRHand& hand) override;
};

}
