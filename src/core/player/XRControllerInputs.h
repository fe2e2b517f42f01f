/*
 * Binds meanings such as grip or primary button to control paths that differ between makes of
 * controller. All bindings draw on the one Machine, and ReadControl turns a binding into a value
 * or nothing, so callers choose their own fallback for a missing control.
 */
#pragma once

#include "core/input/InputControlSwapper.h"
#include "engine/input/Devices.h"

namespace vessen::inline core {

/// One controller's controls by what they mean, whatever its make.
struct XRControllerInputs {
    // Must stay the first member: members are initialized in order of declaration, and the
    // bindings below are built from it.
    InputMachine<XRController> Machine;

    // XRRigController looks at which path was found here, since a pointer pose needs an offset
    // that a device pose does not.
    InputControlSwapper<Vector3Control> DevicePosition{Machine, {"pointer/position", "devicePosition"}};
    InputControlSwapper<QuaternionControl> DeviceRotation{Machine, {"pointer/rotation", "deviceRotation"}};
    InputControlSwapper<Vector2Control> PrimaryJoystick{Machine, {"Primary2DAxis"}};
    InputControlSwapper<AxisControl> Trigger{Machine, {"trigger"}};
    InputControlSwapper<AxisControl> Grip{Machine, {"grip"}};
    InputControlSwapper<ButtonControl> JoystickClick{Machine, {"JoystickOrPadPressed", "thumbstickClicked"}};
    InputControlSwapper<ButtonControl> PrimaryButton{Machine, {"primaryButton"}};
    // The OnWand entry applies to the Vive controller class alone, whose menu button serves as the
    // secondary one.
    InputControlSwapper<ButtonControl> SecondaryButton{Machine, {OnWand("menu"), "secondaryButton"}};
    InputControlSwapper<ButtonControl> PrimaryTouched{Machine, {OnWand("JoystickOrPadPressed"), "primaryTouched"}};
    InputControlSwapper<ButtonControl> GripPressed{Machine, {"gripPressed"}};
    InputControlSwapper<ButtonControl> TriggerPressed{Machine, {"triggerPressed"}};
    InputControlSwapper<AxisControl> TriggerTouched{Machine, {"triggerTouched"}};
    InputControlSwapper<ButtonControl> MenuPressed{Machine, {OnWand("select"), "start", "menu", "system"}};

    explicit XRControllerInputs(InputMachine<XRController> machine);

private:
    static ControlBinding OnWand(const char* path) { return ControlBinding::On<HtcViveController>(path); }
};

/// A control's value; none while it is missing.
template <class Control>
auto ReadControl(const InputControlSwapper<Control>& binding) {
    // Looked up at each call, so the result follows the control that is bound at that moment.
    const Control* control = binding.Get();
    return control ? std::optional(control->ReadValue()) : std::nullopt;
}

namespace XRProducts {

enum class ControllerProduct { None, OculusTouchController, ValveIndexController, HtcViveController };
VESSEN_ENUM(ControllerProduct, None, OculusTouchController, ValveIndexController, HtcViveController);

ControllerProduct ControllerProductFromInputDevice(const InputDevice* device);

}

}
