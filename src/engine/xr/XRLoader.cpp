/*
 * Keeps at most one input device for each node, and names a loader after its class.
 */
#include "engine/xr/XRLoader.h"

#include "engine/input/InputSystem.h"

namespace vessen::inline engine {

std::string XRLoader::Name() const {
    return std::string(ShortTypeName(typeid(*this)));
}

InputDevice& XRLoader::Connect(XRNode node, std::string_view layout, const InputDeviceDescription& description) {
    // In the order of XRNode, whose value is the index.
    constexpr std::array Usages{std::string_view(), CommonUsages::LeftHand, CommonUsages::RightHand};
    InputDevice*& device = devices.at(static_cast<size_t>(node));
    // Another description means another device, so the old one goes first.
    if (device && device->Description() != description)
        Disconnect(node);
    if (!device)
        device = &InputSystem::Get().AddDevice(layout, description, Usages.at(static_cast<size_t>(node)));
    return *device;
}

void XRLoader::Disconnect(XRNode node) {
    // The slot is emptied before the device is removed.
    if (InputDevice* device = std::exchange(devices.at(static_cast<size_t>(node)), nullptr))
        InputSystem::Get().RemoveDevice(*device);
}

}
