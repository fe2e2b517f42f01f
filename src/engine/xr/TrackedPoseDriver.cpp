/*
 * Copies the head device's pose into the object's local pose at each fixed step.
 */
#include "engine/xr/TrackedPoseDriver.h"

#include "engine/input/Devices.h"
#include "engine/xr/XRManager.h"

namespace vessen::inline engine {

VESSEN_REGISTER(TrackedPoseDriver);

void TrackedPoseDriver::Describe(TypeInfo<TrackedPoseDriver>& type) {
    // Early, so that components with a higher order see this step's pose.
    type.ExecutionOrder(-1000);
}

void TrackedPoseDriver::FixedUpdate() {
    const XRLoader* loader = XRManager::Running();
    const auto* head = loader ? dynamic_cast<const TrackedDevice*>(loader->Device(XRNode::Head)) : nullptr;
    // Without tracking the last pose stays.
    if (head && head->IsTracked.IsPressed())
        GetTransform().SetLocalPose(head->DevicePosition.ReadValue(), head->DeviceRotation.ReadValue());
}

}
