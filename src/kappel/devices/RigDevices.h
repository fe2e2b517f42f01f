#pragma once

#include "core/player/PlayerRig.h"
#include "kappel/hands/KVRPlayer.h"

namespace vessen::inline core {
class DesktopRigController;
struct XRControllerInputs;
}

namespace vessen::inline kappel {

/// The grip and trigger of its own rig's controller.
class KappelXRInputDevice final : public KVRInputDevice {
public:
    /// A button is down above these, 0 to 1.
    static constexpr float TriggerThreshold = 0.8f, GripThreshold = 0.7f;

    bool IsCurrentlyTracked() const override;
    bool ReadyToInitialize() const override { return Inputs() != nullptr; }
    std::vector<Ref<Collider>> GetTrackedColliders() const override;
    bool GetPressDown(KVRButtons button) const override { return GetPress(button) && !StateOf(button).Previous; }
    /// Without a controller it repeats its last answer.
    bool GetPressUp(KVRButtons button) const override { return StateOf(button).Previous && !StateOf(button).Current; }
    bool GetPress(KVRButtons button) const override { return StateOf(button).Current && hasDevice; }
    void TriggerHapticPulse(uint16_t) override {}

private:
    struct ButtonState {
        bool Previous = false, Current = false;
    };

    void Awake() override { hand = GetComponentInParent<PlayerHand>(); }
    void FixedUpdate() override;
    const XRControllerInputs* Inputs() const;
    const ButtonState& StateOf(KVRButtons button) const;

    Ref<PlayerHand> hand;
    ButtonState trigger, grip;
    bool hasDevice = false;
};

/// Its own rig's mouse, while this is the hand that the mouse moves: the left button grips, the right one triggers.
class KappelDesktopInputDevice final : public KVRInputDevice {
public:
    bool IsCurrentlyTracked() const override;
    bool ReadyToInitialize() const override { return true; }
    std::vector<Ref<Collider>> GetTrackedColliders() const override { return GetComponentsInChildren<Collider>(); }
    bool GetPressDown(KVRButtons button) const override { return Ask(button, &ButtonControl::WasPressedThisFrame); }
    bool GetPressUp(KVRButtons button) const override { return Ask(button, &ButtonControl::WasReleasedThisFrame); }
    bool GetPress(KVRButtons button) const override { return Ask(button, &ButtonControl::IsPressed); }
    void TriggerHapticPulse(uint16_t) override {}

private:
    void Awake() override { hand = GetComponentInParent<PlayerHand>(); }
    bool Ask(KVRButtons button, bool (ButtonControl::*question)() const) const;

    Ref<PlayerHand> hand;
};

namespace RigDevices {

/// By the kind of the rig's input, so a clone gets the devices of its recording whatever the run's mode.
KVRSDKIntegrations DetermineCurrentIntegration(const KVRPlayer& player);
Ref<KVRInputDevice> Add(GameObject& hand, KVRSDKIntegrations integration);

}

}
