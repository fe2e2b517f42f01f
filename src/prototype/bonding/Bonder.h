#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "game/economy/FloorCollisionCallbacks.h"
#include "utilities/physics/CollisionTracker.h"

namespace vessen::inline prototype {

/// One contact zone of a bonding tool: what is inside its trigger.
class BonderProng final : public Component {
public:
    CollisionTracker CurrentHovering{true};

    static void Describe(TypeInfo<BonderProng>&) {}

    /// The object of the first grabbable that it touches, other than `except` and the tool itself.
    Ref<GameObject> FirstInteractable(Ref<GameObject> except = {});

private:
    void OnTriggerEnter(Collider& other) override { CurrentHovering.StartCollision(other); }
    void OnTriggerExit(Collider& other) override { CurrentHovering.EndCollision(other); }
};

/// A two-pronged tool that, while its use button is down, bonds what one prong touches to what the other does.
class Bonder final : public CoroutineBehaviour, public IHitFloor {
public:
    struct BodyImpulse {
        Vector3 LinearImpulse;  ///< kg m/s
        Vector3 Position;
    };

    static constexpr float ZapSeconds = 0.25f;
    static constexpr float SelfDestructSeconds = 0.6f;

    Ref<BonderProng> LeftProng, RightProng;
    /// Carries a Bond.
    Ref<GameObject> BondPrefab;
    Ref<GameObject> Zap;
    bool DestroyOnBond = false;
    Ref<GameObject> ExplodePrefab;

    Bonder() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<Bonder>& type);

    /// Joins the two into one compound, with an edge and a bond between them. False, and nothing changed, when they
    /// are one object, or already joined by an edge.
    static bool BondAndCombineRigidBodies(GameObject& leftObject, GameObject& rightObject, Ref<GameObject> bondPrefab);
    static BodyImpulse ImpulseFromMovingBody(const Rigidbody& body);
    /// Plays the sound of a bond made at the tool.
    static void PlayBondSound(const Component& tool);
    /// After a pause, leaves the explosion where the tool was, and destroys the tool.
    static Routine TimedDestroy(Ref<Component> tool, Ref<GameObject> explodePrefab);

    void HitFloor(FloorCollisionCallbacks& floor) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void Use();
    void Stop();
    void TryBond();

    bool use = false;
    EventInstance bondingLoop;
    double lastUse = -1.0;  ///< s of game time
};

}
