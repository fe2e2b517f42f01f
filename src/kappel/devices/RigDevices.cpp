/*
 * Answers a hand's questions about grip and trigger from the input of its own rig.
 * DetermineCurrentIntegration tells which kind of input the rig has, and Add puts the matching
 * device on the hand. The XR device samples its controller in each physics step and compares the
 * sample with the one before, while the desktop device asks the mouse at the moment of the call.
 */
#include "kappel/devices/RigDevices.h"

#include "core/player/XRRigInputState.h"
#include "core/player/desktop/DesktopRigController.h"
#include "core/player/desktop/DesktopRigInputState.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KappelXRInputDevice);
VESSEN_REGISTER(KappelDesktopInputDevice);

const XRControllerInputs* KappelXRInputDevice::Inputs() const {
    const XRRigInputState* input = hand->Rig->XRInput();
    return input ? &input->GetInputsForHand(hand->AssociatedHand) : nullptr;
}

void KappelXRInputDevice::FixedUpdate() {
    const XRControllerInputs* inputs = Inputs();
    hasDevice = inputs && inputs->Machine.Device();
    // The samples stay as they were, and hasDevice alone keeps GetPress from reporting a button as
    // held.
    if (!hasDevice)
        return;
    // The last sample moves to Previous, so a press counts as new for one step: readings of 0.75,
    // 0.85 and 0.9 make GetPressDown false, true and false. A control without a reading counts as
    // released.
    trigger = {trigger.Current, ReadControl(inputs->Trigger).value_or(0.0f) > TriggerThreshold};
    grip = {grip.Current, ReadControl(inputs->Grip).value_or(0.0f) > GripThreshold};
}

const KappelXRInputDevice::ButtonState& KappelXRInputDevice::StateOf(KVRButtons button) const {
    return GripOrTrigger(button, grip, trigger);
}

bool KappelXRInputDevice::IsCurrentlyTracked() const {
    const XRControllerInputs* inputs = Inputs();
    const XRController* device = inputs ? inputs->Machine.Device() : nullptr;
    return device && device->IsTracked.IsPressed();
}

std::vector<Ref<Collider>> KappelXRInputDevice::GetTrackedColliders() const {
    std::vector<Ref<Collider>> colliders = GetComponentsInChildren<Collider>();
    // Hand comes from the base class and is not the PlayerHand that this device keeps as hand.
    std::erase(colliders, Hand->NearFieldCollider);
    return colliders;
}

bool KappelDesktopInputDevice::IsCurrentlyTracked() const {
    const Ref<DesktopRigController> controller = hand->Rig->Controller.As<DesktopRigController>();
    return controller->CurrentMode() == DesktopRigController::Mode::Interaction && controller->ActiveHand == hand;
}

bool KappelDesktopInputDevice::Ask(KVRButtons button, bool (ButtonControl::*question)() const) const {
    // The reference cast throws std::bad_cast for any other kind of input, so this device belongs
    // only on a rig with desktop input.
    const Mouse* mouse = dynamic_cast<const DesktopRigInputState&>(*hand->Rig->Input).Mouse.Device();
    return mouse && IsCurrentlyTracked() && (GripOrTrigger(button, mouse->LeftButton, mouse->RightButton).*question)();
}

KVRSDKIntegrations RigDevices::DetermineCurrentIntegration(const KVRPlayer& player) {
    const Ref<PlayerRig> rig = player.GetComponentInParent<PlayerRig>();
    // A missing input would otherwise pass for a desktop one, since the choice below only asks
    // whether there is XR input.
    if (!rig->Input)
        throw Error("The rig must be given its input before its hands wake.");
    return rig->XRInput() ? KVRSDKIntegrations::Oculus : KVRSDKIntegrations::Desktop;
}

Ref<KVRInputDevice> RigDevices::Add(GameObject& hand, KVRSDKIntegrations integration) {
    if (integration == KVRSDKIntegrations::SteamVR)
        throw Error("Vessen: We don't currently support SteamVR!");
    if (integration == KVRSDKIntegrations::Oculus)
        return hand.AddComponent<KappelXRInputDevice>();
    return hand.AddComponent<KappelDesktopInputDevice>();
}

}
