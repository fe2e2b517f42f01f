#pragma once

#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline kappel {

/// A button that any body can push in. It rests at its parent's origin and moves along its parent's y axis.
class KVRButton final : public Component {
public:
    /// Without one, that on its own object.
    Ref<engine::Rigidbody> Rigidbody;
    float DistanceToEngage = 0.075f;  ///< m
    float PositionMagic = 1000.0f;    ///< 1/s²: the pull back to rest

    /// Each true for one step of a push.
    bool ButtonDown = false, ButtonUp = false;
    bool ButtonIsPushed = false, ButtonWasPushed = false;
    float CurrentDistance = -1.0f;  ///< m

    static void Describe(TypeInfo<KVRButton>& type);

private:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override { ConstrainPosition(); }
    void ConstrainPosition();

    Ref<Transform> initialPosition;
    Vector3 constrainedPosition;
    Quaternion constrainedRotation;
};

/// A button that a hand presses by touching it.
class KVRHoverButton final : public KVRInteractable {
public:
    Event<Ref<KVRHand>> OnPress, OnUnpress;

    static void Describe(TypeInfo<KVRHoverButton>& type);

    void StartHover(KVRHand& hand) override { OnPress.Emit(hand); }
    void EndHover(KVRHand& hand) override { OnUnpress.Emit(hand); }
};

}
