#pragma once

#include "kappel/hands/KVRInputDevice.h"
#include "utilities/general/ScriptParams.h"
#include "utilities/general/Window.h"
#include "utilities/physics/CollisionTracker.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline kappel {

class KVRInteractable;
class KVRPhysicalController;
class KVRPlayer;

enum class HandState { Uninitialized, Idle, GripDownNotInteracting, GripDownInteracting };
enum class VisibilityLevel { Invisible = 0, Ghost = 70, Visible = 100 };

/// Hovers, pulls near, grabs, uses and lets go. Its hover and near-field triggers each need an object of their own
/// below it, since a body's own object hears the events of all its colliders.
class KVRHand final : public Component {
public:
    struct Params : ScriptParams<Params> {
        float NearFieldItemDamping = 0.2f;           ///< the share of the velocity difference removed in a step
        float NearFieldAcceleration = 0.003f;        ///< m/step², towards the hand
        float NearFieldSpringAcceleration = 0.003f;  ///< 1/step², towards the hand's forward ray

        static void Describe(TypeInfo<Params>& type);
    };

    static constexpr int EstimationSamples = 5;

    KVRButtons HoldButton = KVRButtons::Grip;
    /// It holds too.
    KVRButtons UseButton = KVRButtons::Trigger;
    Ref<KVRPhysicalController> PhysicalController;
    /// The volume ahead of the hand from which it pulls things near.
    Ref<Collider> NearFieldCollider;
    std::vector<Ref<Renderer>> GhostRenderers;

    Ref<KVRPlayer> Player;
    Ref<KVRInputDevice> InputDevice;
    /// The hand's own, kinematic.
    Ref<Rigidbody> Body;
    HandState CurrentHandState = HandState::Uninitialized;
    VisibilityLevel CurrentVisibility = VisibilityLevel::Visible;
    Ref<KVRInteractable> CurrentlyInteracting;
    Signal<Ref<KVRInteractable>> OnBeginInteraction, OnEndInteraction;

    static void Describe(TypeInfo<KVRHand>& type);
    static bool ValidGrabbableCollider(const Collider& collider);
    /// What would be grabbable, were it not held back for now.
    static bool RefusingCollider(const Collider& collider);
    static bool ValidNearFieldCollider(const Collider& collider);
    /// Whether it is a hover trigger of any player's hand.
    static bool IsHandHoverCollider(const Collider& collider);

    bool HoldButtonDown() const { return Input(HoldButton).PressDown() || UseButtonDown(); }
    bool HoldButtonUp() const { return Input(HoldButton).PressUp() || UseButtonUp(); }
    bool HoldButtonPressed() const { return Input(HoldButton).IsPressed() || UseButtonPressed(); }
    bool UseButtonDown() const { return Input(UseButton).PressDown(); }
    bool UseButtonUp() const { return Input(UseButton).PressUp(); }
    bool UseButtonPressed() const { return Input(UseButton).IsPressed(); }

    bool IsInteracting() const { return static_cast<bool>(CurrentlyInteracting); }
    bool IsHovering() { return !currentlyHovering.GetColliding().empty(); }
    bool IsRight() const;
    bool IsCurrentlyTracked() const { return InputDevice && InputDevice->IsCurrentlyTracked(); }
    /// Of the physical hand while that is on.
    Vector3 CurrentPosition() const { return CurrentTransform().Position(); }
    Vector3 CurrentForward() const { return CurrentTransform().Forward(); }
    const std::vector<Ref<Collider>>& GetHoverColliders() const { return hoverColliders; }
    /// m/s. It divides by the samples, not the gaps between them, so a steady motion reads four fifths of its speed.
    Vector3 GetVelocityEstimation() const;
    /// rad/s.
    Vector3 GetAngularVelocityEstimation() const;

    /// For the player, as it wakes.
    void PreInitialize(KVRPlayer& player);
    bool PickupClosest();
    void BeginInteraction(KVRInteractable& interactable);
    void EndInteraction();

    void TriggerHapticPulse(uint16_t durationMicroSec);
    void LongHapticPulse(float seconds);
    void SetVisibility(VisibilityLevel level);
    void ForceGhost();

private:
    void FixedUpdate() override;
    void OnDestroy() override { EndInteraction(); }

    void Initialize();
    const KVRButtonInputs& Input(KVRButtons button) const;
    const Transform& CurrentTransform() const;
    void UpdateInteraction();
    void UpdateVisibility();
    Routine PulseUntil(double endTime);

    void GrabTriggerEnter(Collider& collider);
    void GrabTriggerEnd(Collider& collider);
    bool IsHoveringOver(const KVRInteractable& interactable);
    /// Tells something within reach that could not be taken that the hand closed on it, once while the button is held.
    void ReportRefusal();

    void ListenToNearField();
    void UpdateNearField();
    Ref<KVRInteractable> FindNearFieldItem();
    void PullNear(Rigidbody& item, const Vector3& nearestPoint) const;

    KVRButtonInputs gripInputs, triggerInputs;
    /// A change made by the use button holds until that is released.
    bool visibilityLocked = false;
    Window<Vector3> lastPositions{EstimationSamples};
    Window<Quaternion> lastRotations{EstimationSamples};
    std::vector<Ref<Collider>> hoverColliders;
    Ref<KVRInteractable> nearFieldItem;
    CollisionTracker currentlyHovering{&ValidGrabbableCollider};
    CollisionTracker refusingHover{&RefusingCollider};
    bool refusalReported = false;
    CollisionTracker nearFieldCollisions{&ValidNearFieldCollider};
};

}
