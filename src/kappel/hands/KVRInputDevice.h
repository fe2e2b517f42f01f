#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline kappel {

class KVRHand;

/// Only Grip and Trigger are ever read.
enum class KVRButtons {
    System,
    ApplicationMenu,
    Grip,
    DPad_Left,
    DPad_Up,
    DPad_Right,
    DPad_Down,
    A,
    B,
    X,
    Y,
    Axis0,
    Axis1,
    Axis2,
    Axis3,
    Axis4,
    Touchpad,
    Trigger,
    Back,
    Stick
};
VESSEN_ENUM(KVRButtons, System, ApplicationMenu, Grip, DPad_Left, DPad_Up, DPad_Right, DPad_Down, A, B, X, Y, Axis0,
            Axis1, Axis2, Axis3, Axis4, Touchpad, Trigger, Back, Stick);

/// Picks by button, and throws for any other.
template <class T>
const T& GripOrTrigger(KVRButtons button, const T& grip, const T& trigger) {
    if (button != KVRButtons::Grip && button != KVRButtons::Trigger)
        throw Error("The argument [button] is out of range: [{}].", EnumName(button));
    return button == KVRButtons::Grip ? grip : trigger;
}

/// Where a hand reads its buttons: its own rig's input, live or replayed. This is all that ties clones to the kit.
class KVRInputDevice : public Component {
public:
    Ref<KVRHand> Hand;

    virtual bool IsCurrentlyTracked() const = 0;
    virtual bool ReadyToInitialize() const = 0;
    /// The hand's hover triggers.
    virtual std::vector<Ref<Collider>> GetTrackedColliders() const = 0;
    std::vector<Ref<Collider>> GetPhysicalColliders() const;

    /// For the running fixed step: pressed in it, released in it, held.
    virtual bool GetPressDown(KVRButtons button) const = 0;
    virtual bool GetPressUp(KVRButtons button) const = 0;
    virtual bool GetPress(KVRButtons button) const = 0;
    virtual void TriggerHapticPulse(uint16_t durationMicroSec) = 0;
};

/// One button's answers for the running step. The device is asked each question once, when it is first put.
class KVRButtonInputs {
public:
    void FrameReset(Ref<KVRInputDevice> inputDevice, KVRButtons kvrButton);

    bool PressDown() const { return Ask(pressDown, &KVRInputDevice::GetPressDown); }
    bool PressUp() const { return Ask(pressUp, &KVRInputDevice::GetPressUp); }
    bool IsPressed() const { return Ask(isPressed, &KVRInputDevice::GetPress); }

private:
    bool Ask(std::optional<bool>& answer, bool (KVRInputDevice::*question)(KVRButtons) const) const;

    Ref<KVRInputDevice> device;
    KVRButtons button = KVRButtons::Grip;
    mutable std::optional<bool> pressDown, pressUp, isPressed;
};

}
