#pragma once

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline engine {
class HingeJoint;
}

namespace vessen::inline kappel {

/// A handle on a hinge, which engages near the hinge's upper limit. The hinge's motor runs while nobody holds it.
class KVRLever final : public Component {
public:
    /// A trigger rests for a while after engaging; a toggle's motor drives it to the side that it is on.
    enum class LeverType { Trigger, Toggle };
    VESSEN_NESTED_ENUM(LeverType, Trigger, Toggle);
    enum class LeverPosition { Off, Mid, On };

    /// It must use limits, and be connected to the body on its object's parent.
    Ref<HingeJoint> Hinge;
    Ref<KVRInteractableItem> Handle;
    bool DetachOnEngage = false;
    /// Stays fully on until ResetLock.
    bool LockOnEngage = false;
    LeverType Type = LeverType::Trigger;
    float EngageWaitTime = 1.0f;  ///< s
    float EngageActivationPoint = 0.75f;
    float DisengageActivationPoint = 0.15f;
    Event<> OnEngage, OnDisengage;
    AmbitGuid LeverEngageSound;

    /// As of the last step: 0 at the hinge's lower limit as it woke, 1 at its upper. A limit narrowed later can so
    /// hold the lever short of engaging.
    float CurrentValue = 0.0f;
    LeverPosition CurrentLeverPosition = LeverPosition::Off;

    static void Describe(TypeInfo<KVRLever>& type);

    float GetValue() const;
    /// Turns the hinge at once. CurrentValue and the events follow in the next step.
    void SetValue(float value);
    LeverPosition GetPosition() const;
    /// Degrees: the hinge's limits as it woke.
    float TravelMin() const { return travelMin; }
    float TravelMax() const { return travelMax; }
    void Engage();
    void ResetLock();

private:
    void Awake() override;
    void FixedUpdate() override;
    void CheckHinge();
    void DriveToNearerSide();

    ModifierLayer<bool> leverKinematic;
    float travelMin = 0.0f, travelMax = 90.0f;  ///< degrees
    float engageWait = 0.0f;
    Quaternion hingeInitialLocalRotation;
};

}
