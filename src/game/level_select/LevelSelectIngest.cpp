/*
 * Draws level tokens into a console slot and feeds them to it. The hover trigger collects tokens
 * and hands, from which each fixed step picks the token to pull; one that is let go there, or
 * touches the accept trigger, starts the Swallow coroutine. While that runs, its token is held in
 * swallowing, which blocks further swallows and redirects the pull to the deeper slot. Swallow
 * finally passes the token to the LevelSelector and destroys it.
 */
#include "game/level_select/LevelSelectIngest.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/level_select/LevelToken.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformCost.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
namespace {

constexpr float PulledDrag = 10.0f, PulledAngularDrag = 20.0f;

Ref<LevelToken> TokenOf(const Collider& collider) {
    return collider.GetComponentInParent<LevelToken>();
}

Ref<KVRInteractableItem> ItemOf(const LevelToken& token) {
    return token.GetComponentInChildren<KVRInteractableItem>();
}

// Needs a KVRInteractableItem somewhere below the token; there is no fallback.
Ref<Rigidbody> BodyOf(const LevelToken& token) {
    return ItemOf(token)->GetRigidbody();
}

}

VESSEN_REGISTER(LevelSelectIngest);

// Switches a token between being drawn in and moving freely. Turning the pull off writes gravity
// on and both drags to zero, whatever the body had before.
void SetTokenPulled(LevelToken& token, bool pulled) {
    const Ref<KVRInteractableItem> item = ItemOf(token);
    item->GrabConstraint = pulled ? KVRInteractableItem::GrabConstraintType::PositionAtPoint
                                  : KVRInteractableItem::GrabConstraintType::OneToOne;
    const Ref<Rigidbody> body = item->GetRigidbody();
    body->SetUseGravity(!pulled);
    body->SetAngularDrag(pulled ? PulledAngularDrag : 0.0f);
    body->SetDrag(pulled ? PulledDrag : 0.0f);
}

LevelSelectIngest::LevelSelectIngest() : CoroutineBehaviour(Settings::NoSaving) {}

void LevelSelectIngest::Describe(TypeInfo<LevelSelectIngest>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("ConsoleCollider", &LevelSelectIngest::ConsoleCollider)
        .Field("HoverTrigger", &LevelSelectIngest::HoverTrigger)
        .Field("AcceptTrigger", &LevelSelectIngest::AcceptTrigger)
        .Field("Loc_Slot", &LevelSelectIngest::Loc_Slot)
        .Field("Loc_SlotDeep", &LevelSelectIngest::Loc_SlotDeep)
        .Field("TokenPullForce", &LevelSelectIngest::TokenPullForce)
        .Field("TokenPullAngular", &LevelSelectIngest::TokenPullAngular)
        .Field("TokenPullAlignment", &LevelSelectIngest::TokenPullAlignment)
        .Field("TokenPullForce_Ingest", &LevelSelectIngest::TokenPullForce_Ingest)
        .Field("TokenPullAngular_Ingest", &LevelSelectIngest::TokenPullAngular_Ingest)
        .Field("TokenPullAlignment_Ingest", &LevelSelectIngest::TokenPullAlignment_Ingest);
}

void LevelSelectIngest::Awake() {
    CoroutineBehaviour::Awake();
    TriggerStreams& hover = TriggerStreams::Of(*HoverTrigger);
    hover.OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        if (TokenOf(*other))
            tokens.StartCollision(*other);
        if (other->GetComponentInParent<KVRHand>())
            hands.StartCollision(*other);
    });
    hover.OnExit.Subscribe(this, [this](Ref<Collider> other) {
        // Exits go to both sets without asking what the collider belongs to.
        tokens.EndCollision(*other);
        hands.EndCollision(*other);
    });
    TriggerStreams::Of(*AcceptTrigger).OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        // Touching this trigger swallows a token even while a hand still holds it; Swallow
        // detaches the hand.
        if (const Ref<LevelToken> token = TokenOf(*other); token && !swallowing)
            RunCoroutine(Swallow(token));
    });
}

// Gathers tokens inside the hover trigger and those held by hands inside it, so a held token
// counts even when its own colliders are still outside. Each is listed once, however many
// colliders or hands lead to it.
std::vector<Ref<LevelToken>> LevelSelectIngest::Candidates() {
    std::vector<Ref<LevelToken>> found;
    const auto add = [&found](Ref<LevelToken> token) {
        if (token && std::ranges::find(found, token) == found.end())
            found.push_back(token);
    };
    for (const Ref<Collider>& collider : tokens.GetColliding())
        add(TokenOf(*collider));
    for (const Ref<GameObject>& hand : hands.GetCollidingObjects())
        if (const Ref<KVRHand> holder = hand->GetComponentInParent<KVRHand>(); holder && holder->CurrentlyInteracting)
            add(holder->CurrentlyInteracting->GetComponentInParent<LevelToken>());
    return found;
}

void LevelSelectIngest::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    const std::vector<Ref<LevelToken>> candidates = Candidates();
    Ref<LevelToken> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<LevelToken>& token : candidates) {
        // Let go first, then Pull below switches the chosen one back on, so a token that is no
        // longer nearest loses its pull.
        SetTokenPulled(*token, false);
        const float distance = Distance(BodyOf(*token)->Position(), Loc_Slot->Position());
        // The strict comparison keeps the earlier token on a tie.
        if (distance < nearestDistance) {
            nearest = token;
            nearestDistance = distance;
        }
        // No hand on the token means it was released or dropped here, so it goes in without
        // reaching the accept trigger. The loop stops because only one may be swallowed at a time.
        if (!ItemOf(*token)->IsGrabbed() && !swallowing) {
            RunCoroutine(Swallow(token));
            break;
        }
    }
    // A token being swallowed takes precedence over the nearest, and is pulled even if it is no
    // longer a candidate.
    if (const Ref<LevelToken> pulled = swallowing ? swallowing : nearest)
        Pull(*pulled);
    // Tokens that left since the last step would otherwise keep their drag and lack of gravity.
    // The one being swallowed is spared, as it must stay under the pull, and empty refs are
    // skipped.
    for (const Ref<LevelToken>& token : pulledBefore)
        if (token && token != swallowing && std::ranges::find(candidates, token) == candidates.end())
            SetTokenPulled(*token, false);
    pulledBefore = candidates;
}

// Applies one fixed step of pull, so it has to be called again at each step for as long as the
// pull should last.
void LevelSelectIngest::Pull(LevelToken& token) {
    SetTokenPulled(token, true);
    const bool deep = swallowing.Get() == &token;
    const Transform& target = deep ? *Loc_SlotDeep : *Loc_Slot;
    const float force = deep ? TokenPullForce_Ingest : TokenPullForce;
    const float angular = deep ? TokenPullAngular_Ingest : TokenPullAngular;
    const float alignment = deep ? TokenPullAlignment_Ingest : TokenPullAlignment;
    Rigidbody& body = *BodyOf(token);
    // The direction is normalized, so the force is equally strong at any distance. Acting at the
    // tip nearest the target rather than at the centre, it also swings that tip toward the slot.
    body.AddForceAtPosition(force * Normalized(target.Position() - body.Position()),
                            token.ClosestTip(target.Position()));
    // The rotation the body would have once its forward axis matched the target's; the torque
    // below works on the difference from the present one.
    const Quaternion turned = FromToRotation(token.GetTransform().Forward(), target.Forward()) * body.Rotation();
    body.AddTorque(angular * KVRInteractableItem::AngularVelocityFromQuaternionDifference(body.Rotation(), turned),
                   ForceMode::VelocityChange);
    // Pushes against the sideways offset from the line through the target along its up axis, so
    // the token slides in along that line instead of cutting across.
    body.AddForce(-alignment * AmbitMath::OffsetFromRay(body.Position(), {target.Position(), target.Up()}),
                  ForceMode::VelocityChange);
}

Routine LevelSelectIngest::Swallow(Ref<LevelToken> token) {
    // Set before the wait, since FixedUpdate and the accept trigger read it to hold back other
    // tokens and Pull reads it to choose the deep slot.
    swallowing = token;
    // Counted as revealed from here on, so that a save in the meantime cannot lose the room.
    LevelSelector& console = LevelSelector::Instance();
    const auto spots = LevelSelector::Spots();
    // A room without a spot of that name is swallowed all the same, just without a promise.
    if (const auto spot = spots.find(token->PlatformRef.Name()); spot != spots.end())
        console.Sphere->Promise(*spot->second);
    const Ref<KVRInteractableItem> item = ItemOf(*token);
    // Detaching ends the present grips, and the flag below refuses new ones during the wait.
    item->DetachAllHands();
    item->CanBeGrabbed = false;
    // Without this the console's own collider would stop the token on its way to the deep slot.
    for (const Ref<Collider>& collider : token->GetComponentsInChildren<Collider>())
        Physics::IgnoreCollision(*collider, *ConsoleCollider);
    // FixedUpdate goes on pulling the token inward during this time.
    co_await WaitUtils::WaitForSecondsFixed(SwallowSeconds);

    console.IngestToken(token);
    // The price is marked as met only if the token asks for it, the room's object exists and it
    // carries a PlatformCost.
    if (const Ref<Platform> room = token->PlatformRef.PlatformObject(); room && token->AutoPurchasePlatform)
        if (const Ref<PlatformCost> price = room->GetComponent<PlatformCost>())
            price->SetSatisfied(true);
    // Destroyed only after its last use above, and before swallowing is cleared: a loose token
    // still in the hover trigger would be taken as a candidate and swallowed again.
    DestroyImmediate(token->GetGameObject());
    swallowing = nullptr;
}

}
