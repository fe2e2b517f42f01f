/*
 * Describes to the input system where each named control lies inside the raw state blocks of
 * keyboard, mouse, headset and controllers. Small helpers build single controls and groups of
 * them, and BuiltInLayouts adds the groups up into one layout per device. Several devices share a
 * state block and differ only in which parts they name and what they call them. The offsets come
 * from the structs themselves, so a control follows its member when a struct changes.
 */
#include "engine/input/BuiltInLayouts.h"

#include "engine/input/DeviceStates.h"

namespace vessen::inline engine {
namespace {

using Controls = std::vector<ControlLayout>;

// The first list is taken by value and extended, so the constants below can be reused as operands
// without being changed.
Controls operator+(Controls first, const Controls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

template <class E>
ControlLayout Bit(std::string_view path, size_t byteOffset, E bit) {
    // A bit's offset is counted in bits, whereas those of the other formats are in bytes.
    // StickClick is bit 3 of the buttons at byte 44 of a controller, which gives 44 * 8 + 3 = 355.
    return {std::string(path), ControlFormat::Bit, static_cast<uint32_t>(byteOffset * 8 + static_cast<size_t>(bit))};
}

ControlLayout Button(std::string_view path, ControllerButton button) {
    return Bit(path, offsetof(ControllerState, Buttons), button);
}

Controls Pose(const char* position, const char* rotation) {
    // These offsets are relative to the pose and hold for a whole state only because Pose is the
    // first member of HeadsetState and ControllerState.
    return {{position, ControlFormat::Vector3, offsetof(TrackedPose, Position)},
            {rotation, ControlFormat::Quaternion, offsetof(TrackedPose, Rotation)}};
}

template <class State>
InputLayout Layout(std::string_view name, const char* deviceClass, Controls controls) {
    // The size must be that of the struct against which the controls' offsets were taken, so State
    // has to match them.
    return {std::string(name), deviceClass, sizeof(State), std::move(controls)};
}

Controls KeyboardControls() {
    Controls keys;
    // A key's code is also its bit in the block. Codes without a name get no control but keep
    // their bit, so the later ones do not move up.
    for (size_t code = 0; code < KeyCodeCount; ++code)
        if (const std::string name = KeyName(static_cast<Key>(code)); !name.empty())
            keys.push_back(Bit(name, 0, code));
    return keys;
}

Controls MouseControls() {
    constexpr size_t Buttons = offsetof(MouseState, Buttons);
    return {{"position", ControlFormat::Vector2, offsetof(MouseState, Position)},
            {"delta", ControlFormat::Vector2, offsetof(MouseState, Delta)},
            {"scroll", ControlFormat::Vector2, offsetof(MouseState, Scroll)},
            Bit("leftButton", Buttons, MouseButton::Left),
            Bit("rightButton", Buttons, MouseButton::Right),
            Bit("middleButton", Buttons, MouseButton::Middle)};
}

}

std::vector<InputLayout> BuiltInLayouts() {
    using enum ControllerButton;
    const Controls pose = Pose("devicePosition", "deviceRotation");
    // A second pair of names for the same bytes as the device pose, so both read the same values.
    const Controls pointer = Pose("pointer/position", "pointer/rotation");
    const Controls headset =
        pose + Controls{Bit("isTracked", offsetof(HeadsetState, Flags), HeadsetFlag::Tracked),
                        Bit("userPresence", offsetof(HeadsetState, Flags), HeadsetFlag::UserPresent)};
    const Controls controller = pose + Controls{{"trigger", ControlFormat::Float, offsetof(ControllerState, Trigger)},
                                                {"grip", ControlFormat::Float, offsetof(ControllerState, Grip)},
                                                Button("isTracked", Tracked),
                                                Button("gripPressed", Grip),
                                                Button("triggerPressed", Trigger)};
    // Kept apart from the common controls because the simple controller does not name a stick.
    const ControlLayout stick{"primary2DAxis", ControlFormat::Vector2, offsetof(ControllerState, Stick)};
    const Controls twoButtons =
        controller + Controls{stick, Button("primaryButton", Primary), Button("secondaryButton", Secondary),
                              Button("primaryTouched", PrimaryTouched), Button("triggerTouched", TriggerTouched)};
    const Controls touch = twoButtons + Controls{Button("thumbstickClicked", StickClick), Button("start", Menu)};
    // The same two bits as in the touch layout under other names: Menu is "start" there and
    // "system" here.
    const Controls index = twoButtons + Controls{Button("joystickOrPadPressed", StickClick), Button("system", Menu)};
    // A wand has no face buttons: a press of its pad is the primary one, and its menu button the secondary.
    const Controls vive = controller + Controls{stick, Button("primaryButton", Primary), Button("menu", Secondary),
                                                Button("joystickOrPadPressed", StickClick), Button("select", Menu)};
    const Controls simple = controller + Controls{Button("primaryButton", Primary)};

    // Each entry gives the layout's own name and then its device class. The simulated controller
    // shares the class and controls of the touch controller, but has no "pointer" paths.
    return {Layout<KeyboardState>(Layouts::Keyboard, "Keyboard", KeyboardControls()),
            Layout<MouseState>(Layouts::Mouse, "Mouse", MouseControls()),
            Layout<HeadsetState>(Layouts::Headset, "XRHMD", headset),
            Layout<HeadsetState>(Layouts::OculusHeadset, "XRHMD", headset),
            Layout<ControllerState>(Layouts::SimulatedController, "OculusTouchController", touch),
            Layout<ControllerState>(Layouts::OculusTouchController, "OculusTouchController", touch + pointer),
            Layout<ControllerState>(Layouts::ValveIndexController, "ValveIndexController", index + pointer),
            Layout<ControllerState>(Layouts::HtcViveController, "HtcViveController", vive + pointer),
            Layout<ControllerState>(Layouts::SimpleController, "XRController", simple + pointer)};
}

}
