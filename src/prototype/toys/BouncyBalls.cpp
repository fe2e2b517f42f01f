/*
 * Lets players blow up balls from their hands and throw them. BallToolArea gives a rig a tool
 * under each hand while its head is in the box, and takes both away when it leaves. Each BallTool
 * watches the hand above it: a press makes a ball, holding grows it and letting go throws it.
 * spawningObj tells these states apart, as it is set only while a ball grows. BouncyBall counts
 * collisions separately and removes its object.
 */
#include "prototype/toys/BouncyBalls.h"

#include "core/player/PlayerRig.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "kappel/hands/KVRHand.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(BouncyBall);
VESSEN_REGISTER(BallTool);
VESSEN_REGISTER_AS(BallTool::Params, "BallToolParams");
VESSEN_REGISTER(BallToolArea);

void BouncyBall::Describe(TypeInfo<BouncyBall>& type) {
    type.Field("dieAfterBounces", &BouncyBall::dieAfterBounces);
}

void BouncyBall::OnCollisionEnter(const Collision&) {
    // Equality asks for the removal just once, even if more collisions come before the object is
    // gone. With a limit of 0 or less the ball is never removed. Any collision counts, whatever
    // was hit.
    if (++bounces == dieAfterBounces)
        Destroy(GetGameObject());
}

void BallTool::Params::Describe(TypeInfo<Params>& type) {
    type.Field("spawnScaleEasing", &Params::spawnScaleEasing);
}

void BallTool::Describe(TypeInfo<BallTool>& type) {
    type.Field("BallObject", &BallTool::BallObject).Field("BallSpawnAnchor", &BallTool::BallSpawnAnchor);
}

void BallTool::FixedUpdate() {
    const Ref<KVRHand> hand = GetComponentInParent<KVRHand>();
    if (!hand)
        return;
    if (!spawningObj) {
        // A busy hand only keeps a new ball from starting; one that already grows goes on.
        if (!hand->UseButtonPressed() || hand->IsInteracting())
            return;
        spawningObj = Instantiate(BallObject, {.Parent = BallSpawnAnchor,
                                               .Position = BallSpawnAnchor->Position(),
                                               .Rotation = BallSpawnAnchor->Rotation()});
        spawningObj->GetTransform().SetLocalScale(Vector3(StartScale));
        if (const Ref<Rigidbody> body = spawningObj->GetComponent<Rigidbody>()) {
            // While it grows, the ball follows the anchor, so physics must neither move it nor let
            // it push at the hand.
            body->SetKinematic(true);
            body->SetDetectCollisions(false);
        }
        spawnTimeTicker = 0.0f;
        return;
    }
    if (!hand->UseButtonPressed()) {
        Throw(*hand);
        return;
    }
    spawnTimeTicker += Time::DeltaTime();
    // The curve takes seconds, not a share of some full time, so its keys decide how long the
    // growth lasts.
    spawningObj->GetTransform().SetLocalScale(Vector3(Params::Instance().spawnScaleEasing.Evaluate(spawnTimeTicker)));
}

void BallTool::Throw(const KVRHand& hand) {
    Transform& ball = spawningObj->GetTransform();
    // Detached before the scale is set, so that the 1 is not multiplied by the anchor's scale. The
    // ball flies at full size, however short the press was.
    ball.SetParent(nullptr);
    ball.SetLocalScale(Vector3(1.0f));
    if (const Ref<Rigidbody> body = spawningObj->GetComponent<Rigidbody>()) {
        body->SetKinematic(false);
        body->SetDetectCollisions(true);
        body->SetVelocity(hand.GetVelocityEstimation());
    }
    spawningObj = nullptr;
}

void BallToolArea::Describe(TypeInfo<BallToolArea>& type) {
    type.Field("BallToolPrefab", &BallToolArea::BallToolPrefab);
}

bool BallToolArea::HasTools(const PlayerRig& rig) const {
    return std::ranges::any_of(HasTool, [&rig](const Tools& tools) { return tools.Rig.Get() == &rig; });
}

void BallToolArea::FixedUpdate() {
    // Rigs that no longer exist go first, so the loop below deals only with entries of living
    // rigs.
    std::erase_if(HasTool, [](const Tools& tools) { return !tools.Rig; });
    const Bounds area = GetComponent<BoxCollider>()->WorldBounds();
    for (const Ref<PlayerRig>& rig : FindObjectsOfType<PlayerRig>()) {
        const bool inside = area.Contains(rig->Head->GetTransform().Position());
        // A rig has at most one entry, and that entry is what keeps it from getting new tools in
        // every step inside.
        const auto given = std::ranges::find_if(HasTool, [&rig](const Tools& tools) { return tools.Rig == rig; });
        if (inside && given == HasTool.end()) {
            HasTool.push_back({rig, Instantiate(BallToolPrefab, {.Parent = rig->LeftHand->GetTransform()}),
                               Instantiate(BallToolPrefab, {.Parent = rig->RightHand->GetTransform()})});
        } else if (!inside && given != HasTool.end()) {
            Destroy(given->Left);
            Destroy(given->Right);
            HasTool.erase(given);
        }
    }
}

}
