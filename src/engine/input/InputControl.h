#pragma once

#include "engine/input/InputLayout.h"
#include "engine/math/Quaternion.h"

namespace vessen::inline engine {

class InputDevice;

/// Control paths and usages compare without regard to letter case.
bool SameInputName(std::string_view a, std::string_view b);

/// One value in a device's state. It lives as long as its device.
class InputControl {
public:
    InputControl(const InputDevice& device, const ControlLayout& layout) : device(device), layout(layout) {}
    InputControl(const InputControl&) = delete;
    virtual ~InputControl() = default;

    const InputDevice& Device() const { return device; }
    /// "pointer/position".
    const std::string& PathOnDevice() const { return layout.Path; }
    /// "/Device/pointer/position".
    std::string FullPath() const;
    /// "pointer"; empty for a control directly on its device.
    std::string_view ParentName() const;
    /// Numbers are written so that they read back exactly.
    virtual std::string ValueText() const = 0;

protected:
    const InputDevice& device;
    const ControlLayout& layout;
};

class AxisControl : public InputControl {
public:
    using InputControl::InputControl;

    float ReadValue() const;
    float ReadPreviousValue() const;
    std::string ValueText() const override;
};

/// Also an axis, of 0 or 1.
class ButtonControl final : public AxisControl {
public:
    using AxisControl::AxisControl;

    bool IsPressed() const { return ReadValue() != 0.0f; }
    /// A frame of input is a fixed step.
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
};

template <class T>
class ValueControl final : public InputControl {
public:
    using InputControl::InputControl;

    T ReadValue() const;
    std::string ValueText() const override;
};

using Vector2Control = ValueControl<Vector2>;
using Vector3Control = ValueControl<Vector3>;
using QuaternionControl = ValueControl<Quaternion>;

}
