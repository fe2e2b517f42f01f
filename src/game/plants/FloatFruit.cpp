/*
 * Moves a buoyant fruit with forces of its own and answers hands with a contact response worked
 * out here. Trigger events keep a list of the hands that overlap it. On each fixed step a free
 * fruit drifts and counts its idle time, and then the listed hands act on it one by one in a fixed
 * order. A fruit still on its plant skips the drift and the count, and the first touch once it is
 * solid detaches it.
 */
#include "game/plants/FloatFruit.h"

#include "core/assistants/Assistant.h"
#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/player/RealPlayer.h"
#include "engine/physics/Physics.h"
#include "game/economy/Resource.h"
#include "game/plants/FloatPlant.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "kappel/hands/KVRPhysicalController.h"
#include "kappel/hands/KVRPlayer.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {

VESSEN_REGISTER(FloatFruit);
VESSEN_REGISTER_AS(FloatFruit::Params, "FloatFruitParams");

namespace {

Ref<KVRPhysicalController> ControllerOf(const Collider& hand) {
    return hand.GetComponentInParent<KVRPhysicalController>(Inactive::Include);
}

/// Where a hand stands in the order: clones by falling identity, then the player; right before left.
struct HandRank {
    bool real = false;
    int identity = std::numeric_limits<int>::min();
    bool left = false;
    Ref<KVRPlayer> player;

    // A collider without a controller or hand keeps the default rank. The player's hand keeps the
    // lowest identity, as it has no clone above it.
    explicit HandRank(const Collider& collider) {
        const Ref<KVRPhysicalController> controller = ControllerOf(collider);
        if (!controller || !controller->Hand)
            return;
        const KVRHand& hand = *controller->Hand;
        player = hand.Player;
        left = !hand.IsRight();
        const Ref<RealPlayer> realPlayer = RealPlayer::Instance();
        // The two are different components, so they are matched by the object they sit on.
        real = realPlayer && player && &realPlayer->GetGameObject() == &player->GetGameObject();
        if (const Ref<Assistant> clone = hand.GetComponentInParent<Assistant>(Inactive::Include))
            identity = clone->Identity();
    }
    // Tuples compare from left to right, and false comes before true. Clone 7 gives -7 and clone 3
    // gives -3, so clone 7 goes first. The value is widened before the minus because negating the
    // lowest int would overflow.
    auto Key() const { return std::tuple(real, -static_cast<int64_t>(identity), left); }
};

}

void FloatFruit::Params::Describe(TypeInfo<Params>& type) {
    type.Field("bounce", &Params::Bounce)
        .Field("velocityMaxStaticFriction", &Params::VelocityMaxStaticFriction)
        .Field("velocityAppliedDynamicFriction", &Params::VelocityAppliedDynamicFriction)
        .Field("depenetrationSoftness", &Params::DepenetrationSoftness)
        .Field("bounceSoftness", &Params::BounceSoftness);
}

void FloatFruit::Describe(TypeInfo<FloatFruit>& type) {
    type.Field("Buoyancy", &FloatFruit::Buoyancy)
        .Field("DragCoefficient", &FloatFruit::DragCoefficient)
        .Field("MinDragSpeed", &FloatFruit::MinDragSpeed)
        .Field("BuoyancyLocation", &FloatFruit::BuoyancyLocation)
        .Field("IdleSpeed", &FloatFruit::IdleSpeed)
        .Field("IdleLifetimeSeconds", &FloatFruit::IdleLifetimeSeconds)
        .Field("Colliders", &FloatFruit::Colliders)
        .Field("AttachedPlant", &FloatFruit::AttachedPlant)
        .Method("StartIdleTimer", &FloatFruit::StartIdleTimer)
        .ExecuteAfter<KVRPhysicalController>();
}

bool FloatFruit::IsHandCollider(const Collider& collider) {
    // The layer is looked up once, on the first call.
    static const int punch = Layers::Find("Punch");
    return collider.GetGameObject().Layer() == punch && ControllerOf(collider);
}

bool FloatFruit::HandActsBefore(const Collider& first, const Collider& second) {
    const HandRank a(first), b(second);
    if (a.Key() == b.Key() && a.player == b.player && a.player) {
        Log::Error("(FloatFruit) Encountered unsortable hand colliders. Paths: [{}] [{}]",
                   AmbitUtils::GetPathString(first), AmbitUtils::GetPathString(second));
        // False in both directions is a tie, and the stable sort then leaves the two as the
        // tracker listed them.
        return false;
    }
    return a.Key() < b.Key();
}

void FloatFruit::Awake() {
    body = GetComponentInParent<Rigidbody>();
    sphere = GetComponentInChildren<SphereCollider>(Inactive::Include);
    // Read once, while the body is the fruit's own. Drift goes on using this mass after a bond, so
    // the lift stays that of one fruit and not of the whole compound.
    mass = body ? body->Mass() : 0.0f;
    interactable = GetComponent<KVRInteractable>();
}

Ref<Rigidbody> FloatFruit::Body() {
    // A bond gives the fruit's body up to its compound's, which then carries the fruit's buoyancy too.
    if (!body)
        body = GetComponentInParent<Rigidbody>();
    return body;
}

void FloatFruit::FixedUpdate() {
    const Ref<Rigidbody> fruitBody = Body();
    if (!fruitBody)
        return;
    if (!AttachedPlant) {
        Drift(*fruitBody);
        CountIdle(*fruitBody);
        // Destroying the object does not end this method, so the check keeps hands from acting on
        // a fruit that has just idled out.
        if (IsMarkedForDestruction())
            return;
    }
    RespondToHands(*fruitBody);
}

void FloatFruit::Drift(Rigidbody& fruitBody) {
    const Vector3 velocity = fruitBody.Velocity();
    // The limit at zero keeps a slow fruit from being pushed along by negative drag. With a
    // coefficient of 2, a MinDragSpeed of 1 and a speed of 3, drag is 4 and the force below is 12
    // N against the motion.
    const float drag = DragCoefficient * std::max(Length(velocity) - MinDragSpeed, 0.0f);
    const Vector3 force = -drag * velocity - Buoyancy * mass * Physics::Gravity();
    const Vector3 at = BuoyancyLocation ? BuoyancyLocation->Position() : fruitBody.WorldCenterOfMass();
    fruitBody.AddForceAtPosition(force, at, ForceMode::Force);
}

void FloatFruit::CountIdle(const Rigidbody& fruitBody) {
    if (!idleTimerRunning)
        return;
    // One step at or above IdleSpeed sets the count back to zero, so the rest must be unbroken.
    idleSeconds = Length(fruitBody.Velocity()) < IdleSpeed ? idleSeconds + Time::FixedDeltaTime() : 0.0f;
    if (idleSeconds <= IdleLifetimeSeconds)
        return;
    // Listeners are told before the object is destroyed.
    if (const Ref<Resource> resource = GetComponent<Resource>())
        resource->OnMarkForDestroy.Emit();
    Destroy(GetGameObject());
}

void FloatFruit::RespondToHands(Rigidbody& fruitBody) {
    const std::vector<Ref<Collider>>& hands = overlappingHands.GetColliding();
    // Sorting a copy leaves the tracker's list as it is, and keeping the copy in a member reuses
    // its storage from step to step.
    handsInOrder.assign(hands.begin(), hands.end());
    std::ranges::stable_sort(handsInOrder,
                             [](const Ref<Collider>& a, const Ref<Collider>& b) { return HandActsBefore(*a, *b); });
    for (const Ref<Collider>& hand : handsInOrder) {
        if (!IsSolid())
            return;
        // Catches a fruit that became solid around a hand already inside it, for which
        // OnTriggerEnter came too early to detach it.
        if (AttachedPlant)
            DetachFromPlant();
        const KVRHand& owner = *ControllerOf(*hand)->Hand;
        // What a hand holds sits in its palm; it would only shove it out again.
        if (owner.CurrentlyInteracting && owner.CurrentlyInteracting == interactable)
            continue;
        // This is the point the hand's spin is taken about; a hand without a body uses its
        // transform instead.
        const Ref<Rigidbody> handBody = hand->AttachedRigidbody();
        const Vector3 handCenter = handBody ? handBody->WorldCenterOfMass() : hand->GetTransform().Position();
        SphereHandCollision(fruitBody, *sphere, *hand, handCenter, owner.GetVelocityEstimation(),
                            owner.GetAngularVelocityEstimation());
    }
}

void FloatFruit::SphereHandCollision(Rigidbody& fruitBody, const SphereCollider& sphereCollider, const Collider& hand,
                                     const Vector3& handCenterOfMass, const Vector3& handVelocity,
                                     const Vector3& handAngularVelocity) {
    const Params& tuning = Params::Instance();
    const Transform& sphereTransform = sphereCollider.GetTransform();
    const Transform& handTransform = hand.GetTransform();
    const std::optional<Penetration> penetration =
        Physics::ComputePenetration(sphereCollider, sphereTransform.Position(), sphereTransform.Rotation(), hand,
                                    handTransform.Position(), handTransform.Rotation());
    if (!penetration)
        return;
    // Undoes only a share of the overlap on each step: at a softness of 0.01, an overlap of 20 mm
    // moves the fruit by 0.2 mm.
    fruitBody.SetPosition(fruitBody.Position() +
                          penetration->Direction * penetration->Distance * tuning.DepenetrationSoftness);

    const Vector3 center = sphereTransform.TransformPoint(sphereCollider.Center());
    const Vector3 contact = hand.ClosestPoint(center);
    // With the sphere's centre inside the hand there is no direction to take a normal from, so the
    // push above is all that happens.
    if (contact == center)
        return;
    const Vector3 normal = Normalized(center - contact);
    const Vector3 relative = fruitBody.GetPointVelocity(contact) -
                             AmbitMath::GetPointVelocity(handCenterOfMass, handVelocity, handAngularVelocity, contact);
    // The normal points from the hand to the fruit, so a negative value means that they are
    // closing in.
    const float approach = Dot(normal, relative);

    if (approach < 0.0f) {
        // With no Bounce, a softness of 0.5 and an approach of -2 m/s, this adds 1 m/s away from
        // the hand, half of what would stop the approach.
        const Vector3 bounce = -(1.0f + tuning.Bounce) * approach * normal * tuning.BounceSoftness;
        fruitBody.AddForceAtPosition(bounce, contact, ForceMode::VelocityChange);
        const float now = GameHarness::FixedTime();
        if (now - lastBounceSound > 0.1f)
            FmodAudio::PlayOneShot(FmodEvents::Plants_FloatPlant_BounceHand, fruitBody.WorldCenterOfMass(),
                                   {{FmodParameters::Plants_FloatPlant_BounceHand_Velocity, Length(bounce)}});
        // Renewed on every closing step, heard or not, so a hand that keeps pressing makes one
        // sound and the next needs a gap of more than 0.1 s.
        lastBounceSound = now;
    }

    const Vector3 sliding = relative - approach * normal;
    // With the default tuning, sliding at 0.3 m/s loses 0.15 m/s and sliding at 2 m/s loses 0.2
    // m/s. No sliding at all falls in the first case while the threshold is above zero, so a zero
    // vector is not normalized.
    const Vector3 friction = Length(sliding) < tuning.VelocityMaxStaticFriction
                                 ? -0.5f * sliding
                                 : -0.5f * tuning.VelocityAppliedDynamicFriction * Normalized(sliding);
    fruitBody.AddForceAtPosition(friction, contact, ForceMode::VelocityChange);
}

void FloatFruit::OnCollisionEnter(const Collision& collision) {
    if (AttachedPlant)
        DetachFromPlant();
    const ContactPoint& first = collision.FirstContact();
    // Only the speed along the normal is passed on, so a glancing hit reports less than a head-on
    // one.
    FmodAudio::PlayOneShot(
        FmodEvents::Plants_FloatPlant_HitObject, first.Point,
        {{FmodParameters::Plants_FloatPlant_HitObject_Velocity, Dot(collision.RelativeVelocity, first.Normal)}});
}

void FloatFruit::OnTriggerEnter(Collider& other) {
    if (!IsHandCollider(other))
        return;
    // Recorded even while the fruit is unripe, so that RespondToHands knows of the hand once the
    // fruit turns solid.
    overlappingHands.StartCollision(other);
    if (IsSolid() && AttachedPlant)
        DetachFromPlant();
}

void FloatFruit::OnTriggerExit(Collider& other) {
    overlappingHands.EndCollision(other);
}

void FloatFruit::DetachFromPlant() {
    // OnDetachFruit empties AttachedPlant during the call, hence the local copy. It returns early
    // when the plant holds no fruit, so the link is cleared here as well.
    if (const Ref<FloatPlant> plant = AttachedPlant)
        plant->OnDetachFruit();
    AttachedPlant = nullptr;
}

}
