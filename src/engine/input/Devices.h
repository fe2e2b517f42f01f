#pragma once

#include "engine/input/InputDevice.h"
#include "engine/input/Key.h"

namespace vessen::inline engine {

class Keyboard final : public InputDevice {
public:
    explicit Keyboard(InputLayout layout);

    const ButtonControl& operator[](Key key) const;

private:
    std::array<const ButtonControl*, KeyCodeCount> keys{};
};

class Mouse final : public InputDevice {
public:
    using InputDevice::InputDevice;

    /// Pixels from the window's lower left corner.
    const Vector2Control& Position = Require<Vector2Control>("position");
    /// Pixels in this step; +y is up.
    const Vector2Control& Delta = Require<Vector2Control>("delta");
    /// Notches in this step; +y is away from the user.
    const Vector2Control& Scroll = Require<Vector2Control>("scroll");
    const ButtonControl& LeftButton = Require<ButtonControl>("leftButton");
    const ButtonControl& RightButton = Require<ButtonControl>("rightButton");
    const ButtonControl& MiddleButton = Require<ButtonControl>("middleButton");
};

/// Something with a pose in tracking space.
class TrackedDevice : public InputDevice {
public:
    using InputDevice::InputDevice;

    const Vector3Control& DevicePosition = Require<Vector3Control>("devicePosition");
    const QuaternionControl& DeviceRotation = Require<QuaternionControl>("deviceRotation");
    const ButtonControl& IsTracked = Require<ButtonControl>("isTracked");
};

/// A head-mounted display. Its pose lies between the eyes.
class XRHMD final : public TrackedDevice {
    using TrackedDevice::TrackedDevice;
};

class XRController : public TrackedDevice {
    using TrackedDevice::TrackedDevice;
};

class OculusTouchController final : public XRController {
    using XRController::XRController;
};

class ValveIndexController final : public XRController {
    using XRController::XRController;
};

class HtcViveController final : public XRController {
    using XRController::XRController;
};

}
