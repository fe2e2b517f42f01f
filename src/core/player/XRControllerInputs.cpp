/*
 * Tells a controller's make from its device class by trying each known class in turn.
 */
#include "core/player/XRControllerInputs.h"

namespace vessen::inline core {

XRControllerInputs::XRControllerInputs(InputMachine<XRController> machine) : Machine(std::move(machine)) {}

XRProducts::ControllerProduct XRProducts::ControllerProductFromInputDevice(const InputDevice* device) {
    // A dynamic_cast of a null pointer gives null, so a missing device falls through all the tests
    // to None, just like a controller of some other class.
    if (dynamic_cast<const OculusTouchController*>(device))
        return ControllerProduct::OculusTouchController;
    if (dynamic_cast<const ValveIndexController*>(device))
        return ControllerProduct::ValveIndexController;
    return dynamic_cast<const HtcViveController*>(device) ? ControllerProduct::HtcViveController
                                                          : ControllerProduct::None;
}

}
