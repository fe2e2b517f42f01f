/*
 * Turns a layout's device class name into an object of the matching C++ class, and lets a
 * keyboard's keys be looked up by code. Create searches a fixed table that pairs each name with an
 * instantiation of New, so a class that is not in the table cannot be made from a layout.
 */
#include "engine/input/Devices.h"

#include "engine/system/Error.h"

namespace vessen::inline engine {
namespace {

template <class T>
std::unique_ptr<InputDevice> New(InputLayout layout) {
    return std::make_unique<T>(std::move(layout));
}

struct DeviceClass {
    std::string_view Name;
    std::unique_ptr<InputDevice> (*Make)(InputLayout);
};

constexpr DeviceClass DeviceClasses[]{{"InputDevice", New<InputDevice>},
                                      {"Keyboard", New<Keyboard>},
                                      {"Mouse", New<Mouse>},
                                      {"XRHMD", New<XRHMD>},
                                      {"XRController", New<XRController>},
                                      {"OculusTouchController", New<OculusTouchController>},
                                      {"ValveIndexController", New<ValveIndexController>},
                                      {"HtcViveController", New<HtcViveController>}};

}

std::unique_ptr<InputDevice> InputDevice::Create(InputLayout layout, std::string variants) {
    // Class names must match exactly, letter case included, unlike control paths.
    const auto* type = std::ranges::find(DeviceClasses, layout.DeviceClass, &DeviceClass::Name);
    if (type == std::end(DeviceClasses))
        throw ContentError("The layout [{}] has an unknown device class [{}].", layout.Name, layout.DeviceClass);
    std::unique_ptr<InputDevice> device = type->Make(std::move(layout));
    device->variants = std::move(variants);
    return device;
}

Keyboard::Keyboard(InputLayout layout) : InputDevice(std::move(layout)) {
    // A key that the layout lacks leaves a null in its slot instead of failing the construction.
    for (size_t code = 0; code < keys.size(); ++code)
        keys[code] = TryGetChildControl<ButtonControl>(KeyName(static_cast<Key>(code)));
}

const ButtonControl& Keyboard::operator[](Key key) const {
    // Key is one byte wide and there are 256 slots, so at() stays in range; a null slot is the
    // case to handle.
    const ButtonControl* control = keys.at(static_cast<size_t>(key));
    if (!control)
        throw Error("The keyboard has no key [{}].", static_cast<int>(key));
    return *control;
}

}
