#pragma once

#include "core/input/InputMachine.h"

namespace vessen::inline core {

/// A control's path, for every device or for those of exactly one class.
struct ControlBinding {
    std::string Path;
    const std::type_info* DeviceType = nullptr;

    ControlBinding(const char* path) : Path(path) {}

    template <class TDevice>
    static ControlBinding On(const char* path) {
        ControlBinding binding(path);
        binding.DeviceType = &typeid(TDevice);
        return binding;
    }

    std::string ToString() const;
};

namespace swapping {
using Lookup = const InputControl* (*)(const InputDevice&, std::string_view path);
/// Logs what it finds, or that it finds nothing.
const InputControl* Resolve(const InputDevice& device, const std::vector<ControlBinding>& bindings, Lookup lookup);
}

/// One named control on whichever device a machine presents. T is ButtonControl, AxisControl, Vector2Control,
/// Vector3Control or QuaternionControl.
template <class T>
class InputControlSwapper {
public:
    /// The first binding that the device has wins.
    InputControlSwapper(InputMachine<> machine, std::vector<ControlBinding> bindings)
        : machine(std::move(machine)), bindings(std::move(bindings)) {}

    /// Null, which means no input, without a device or when it has no such control.
    const T* Get() const {
        const InputDevice* device = machine.Device();
        if (device != deviceCached) [[unlikely]] {
            deviceCached = device;
            control = device ? static_cast<const T*>(swapping::Resolve(*device, bindings, Find)) : nullptr;
        }
        return control;
    }

private:
    static const InputControl* Find(const InputDevice& device, std::string_view path) {
        return device.TryGetChildControl<T>(path);
    }

    InputMachine<> machine;
    std::vector<ControlBinding> bindings;
    mutable const T* control = nullptr;
    mutable const InputDevice* deviceCached = nullptr;
};

}
