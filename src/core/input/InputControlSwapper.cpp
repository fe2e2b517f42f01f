/*
 * Finds a control on a device by trying bindings in order until one fits. InputControlSwapper
 * calls it when its device changes, not on each read, so each log line marks a change.
 */
#include "core/input/InputControlSwapper.h"

#include "engine/system/Log.h"

#include <fmt/format.h>

namespace vessen::inline core {

std::string ControlBinding::ToString() const {
    return DeviceType ? fmt::format("({},{})", ShortTypeName(*DeviceType), Path) : Path;
}

const InputControl* swapping::Resolve(const InputDevice& device, const std::vector<ControlBinding>& bindings,
                                      Lookup lookup) {
    std::vector<std::string> tried;
    for (const ControlBinding& binding : bindings) {
        tried.push_back(binding.ToString());
        // typeid gives the device's actual class, so a binding for a base class does not match a
        // device of a derived one.
        if (binding.DeviceType && *binding.DeviceType != typeid(device))
            continue;
        if (const InputControl* control = lookup(device, binding.Path)) {
            Log::Info("(InputControlSwapper) Connected new control [{}] for [{}] on [{}].", control->FullPath(),
                      tried.back(), device.ToString());
            return control;
        }
    }
    Log::Warning("(InputControlSwapper) Couldn't find control on device [{}] with path bindings [{}].",
                 device.ToString(), fmt::join(tried, " , "));
    return nullptr;
}

}
