/*
 * Finds the colliders of a hand's solid counterpart, and caches one button's answers between calls
 * of FrameReset.
 */
#include "kappel/hands/KVRInputDevice.h"

#include "kappel/hands/KVRHand.h"
#include "kappel/hands/KVRPhysicalController.h"

namespace vessen::inline kappel {

std::vector<Ref<Collider>> KVRInputDevice::GetPhysicalColliders() const {
    return Hand->PhysicalController->GetComponentsInChildren<Collider>();
}

void KVRButtonInputs::FrameReset(Ref<KVRInputDevice> inputDevice, KVRButtons kvrButton) {
    device = inputDevice;
    button = kvrButton;
    pressDown = pressUp = isPressed = std::nullopt;
}

bool KVRButtonInputs::Ask(std::optional<bool>& answer, bool (KVRInputDevice::*question)(KVRButtons) const) const {
    // Without a device the answer is false. Either way it is stored, so later calls agree with the
    // first until FrameReset empties it.
    if (!answer)
        answer = device && (*device.*question)(button);
    return *answer;
}

}
