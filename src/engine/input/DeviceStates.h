#pragma once

#include "engine/input/Key.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AppWindow.h"

#include <array>
#include <cstddef>

// The raw state blocks of the built-in layouts, for whatever drives a device. They have no padding.

namespace vessen::inline engine {

/// The names of the built-in layouts.
namespace Layouts {
inline constexpr std::string_view Keyboard = "Keyboard";
inline constexpr std::string_view Mouse = "Mouse";
inline constexpr std::string_view Headset = "XRHMD";
inline constexpr std::string_view OculusHeadset = "OculusHMD";
/// Its pose is that of the hand.
inline constexpr std::string_view SimulatedController = "SimulatedController";
/// The pose of these four is the runtime's aim pose, "pointer".
inline constexpr std::string_view OculusTouchController = "OculusTouchController";
inline constexpr std::string_view ValveIndexController = "ValveIndexController";
inline constexpr std::string_view HtcViveController = "HTCViveController";
inline constexpr std::string_view SimpleController = "SimpleController";
}

/// One bit for each member of an enumeration.
template <class E, size_t Bytes = 4>
struct ButtonBits {
    std::array<uint8_t, Bytes> Bits{};

    bool Has(E button) const { return Bits.at(static_cast<size_t>(button) / 8) & Mask(button); }
    void Set(E button, bool down) {
        uint8_t& byte = Bits.at(static_cast<size_t>(button) / 8);
        byte = down ? byte | Mask(button) : byte & ~Mask(button);
    }

private:
    static int Mask(E button) { return 1 << static_cast<size_t>(button) % 8; }
};

using KeyboardState = ButtonBits<Key, KeyCodeCount / 8>;

struct MouseState {
    Vector2 Position;  ///< pixels from the window's lower left corner
    Vector2 Delta;     ///< pixels in this step; +y is up
    Vector2 Scroll;    ///< notches in this step; +y is away from the user
    ButtonBits<MouseButton> Buttons;
};

/// A place in tracking space.
struct TrackedPose {
    Vector3 Position;
    Quaternion Rotation;
};
static_assert(offsetof(Quaternion, w) == 12, "states keep a rotation as x, y, z, w");

enum class HeadsetFlag { Tracked, UserPresent };

struct HeadsetState {
    TrackedPose Pose;
    ButtonBits<HeadsetFlag> Flags;
};

enum class ControllerButton {
    Tracked,
    Primary,
    Secondary,
    StickClick,
    Menu,
    Grip,
    Trigger,
    PrimaryTouched,
    TriggerTouched
};

/// Every kind of controller has this state; its layout names the parts that it has.
struct ControllerState {
    TrackedPose Pose;
    Vector2 Stick;         ///< -1 to 1; +y is forward
    float Trigger = 0.0f;  ///< 0 to 1
    float Grip = 0.0f;     ///< 0 to 1
    ButtonBits<ControllerButton> Buttons;

    /// Also presses the button of each that is at least half way in.
    void Squeeze(float trigger, float grip) {
        Buttons.Set(ControllerButton::Trigger, (Trigger = trigger) >= 0.5f);
        Buttons.Set(ControllerButton::Grip, (Grip = grip) >= 0.5f);
    }
};

static_assert(sizeof(MouseState) == 28 && sizeof(HeadsetState) == 32 && sizeof(ControllerState) == 48);

}
