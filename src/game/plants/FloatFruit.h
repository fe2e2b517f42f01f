#pragma once

#include "engine/physics/Collider.h"
#include "utilities/general/ScriptParams.h"
#include "utilities/physics/CollisionTracker.h"

namespace vessen::inline kappel {
class KVRInteractable;
}

namespace vessen::inline game {

class FloatPlant;

/// A buoyant fruit. Free, it drifts under part of gravity and a drag that grows with speed, and is batted by hands
/// through a response of its own, worked out in a fixed order of hands so that clones bat it alike on every loop.
/// Once let go by its plant, it removes itself after lying still for a while.
class FloatFruit final : public Component {
public:
    struct Params : ScriptParams<Params> {
        float Bounce = 0.0f;                          ///< of the approach speed, added back on top of stopping it
        float VelocityMaxStaticFriction = 0.5f;       ///< m/s of sliding below which a hand holds the surface
        float VelocityAppliedDynamicFriction = 0.4f;  ///< m/s taken off per step, halved, above that
        float DepenetrationSoftness = 0.01f;          ///< the share of the overlap undone per step
        float BounceSoftness = 0.5f;                  ///< the share of the bounce applied per step

        static void Describe(TypeInfo<Params>& type);
    };

    /// The share of gravity that it cancels.
    float Buoyancy = 0.0f;
    /// N per (m/s)² above MinDragSpeed.
    float DragCoefficient = 0.0f;
    float MinDragSpeed = 0.0f;  ///< m/s
    /// Where buoyancy and drag act; off the centre of mass, it rights the fruit.
    Ref<Transform> BuoyancyLocation;
    float IdleSpeed = 0.03f;           ///< m/s
    float IdleLifetimeSeconds = 3.0f;  ///< s below IdleSpeed before it goes
    /// Those that its plant makes triggers while it grows.
    std::vector<Ref<Collider>> Colliders;
    Ref<FloatPlant> AttachedPlant;

    static void Describe(TypeInfo<FloatFruit>& type);
    /// The palm of a player's or a clone's hand.
    static bool IsHandCollider(const Collider& collider);
    /// The order in which hands act on a fruit: clones by falling identity, then the player; right before left.
    static bool HandActsBefore(const Collider& first, const Collider& second);

    /// From now on it idles out.
    void StartIdleTimer() { idleTimerRunning = true; }
    bool IsIdleTimerRunning() const { return idleTimerRunning; }
    bool IsSolid() const { return sphere && !sphere->IsTrigger(); }
    /// The response to one hand overlapping the sphere: a push out, a bounce off its moving surface and friction.
    void SphereHandCollision(Rigidbody& fruitBody, const SphereCollider& sphereCollider, const Collider& hand,
                             const Vector3& handCenterOfMass, const Vector3& handVelocity,
                             const Vector3& handAngularVelocity);

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void Drift(Rigidbody& fruitBody);
    void CountIdle(const Rigidbody& fruitBody);
    void RespondToHands(Rigidbody& fruitBody);
    void DetachFromPlant();
    Ref<Rigidbody> Body();

    CollisionTracker overlappingHands{&IsHandCollider};
    std::vector<Ref<Collider>> handsInOrder;
    Ref<Rigidbody> body;
    Ref<SphereCollider> sphere;
    Ref<KVRInteractable> interactable;
    float mass = 0.0f;
    float idleSeconds = 0.0f;
    bool idleTimerRunning = false;
    /// Of GameHarness::FixedTime.
    float lastBounceSound = -Infinity;
};

}
