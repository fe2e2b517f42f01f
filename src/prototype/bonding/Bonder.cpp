/*
 * Joins two loose items into one rigid compound with a visible bond between them. A trigger press
 * on the tool arms it through Use; the next FixedUpdate calls TryBond, which asks each prong for
 * an item it touches and passes the pair to BondAndCombineRigidBodies. That builds a new compound,
 * merges the graphs of what was bonded before, and carries over the momentum. Whatever the
 * outcome, the tool is then disarmed until the next press.
 */
#include "prototype/bonding/Bonder.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/serialization/CoreUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/bonding/Bond.h"
#include "game/bonding/CombinedObject.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline prototype {

namespace {

// An object's origin may lie away from its visible shape, so the bond is attached at the center of
// the first renderer's bounds, with the origin as the fallback.
Vector3 Anchor(const GameObject& object) {
    const Ref<Renderer> renderer = object.GetComponentInChildren<Renderer>();
    return renderer ? renderer->WorldBounds().Center : object.GetTransform().Position();
}

}

VESSEN_REGISTER(BonderProng);
VESSEN_REGISTER(Bonder);

// Returns the first match in the hover set, which is not necessarily the nearest, or null if there
// is none. The item is looked up from each collider upward, so any of its child colliders will do.
Ref<GameObject> BonderProng::FirstInteractable(Ref<GameObject> except) {
    // The tool that carries the prong is grabbable too.
    const Ref<KVRInteractable> tool = GetComponentInParent<KVRInteractable>();
    for (const Ref<Collider>& collider : CurrentHovering.GetColliding())
        if (const Ref<KVRInteractable> item = collider->GetComponentInParent<KVRInteractable>())
            if (item != tool && &item->GetGameObject() != except.Get())
                return item->GetGameObject();
    return {};
}

void Bonder::Describe(TypeInfo<Bonder>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("LeftProng", &Bonder::LeftProng)
        .Field("RightProng", &Bonder::RightProng)
        .Field("BondPrefab", &Bonder::BondPrefab)
        .Field("Zap", &Bonder::Zap)
        .Field("DestroyOnBond", &Bonder::DestroyOnBond)
        .Field("ExplodePrefab", &Bonder::ExplodePrefab);
}

// Returns false, with nothing changed, if the two are one object or already share a bond.
// Otherwise both need a rigidbody on themselves or above, and bondPrefab needs a Bond with an
// edge, as these are used without a check.
bool Bonder::BondAndCombineRigidBodies(GameObject& leftObject, GameObject& rightObject, Ref<GameObject> bondPrefab) {
    const Ref<CombinedObject> leftCompound = leftObject.GetComponentInParent<CombinedObject>();
    const Ref<CombinedObject> rightCompound = rightObject.GetComponentInParent<CombinedObject>();
    if (&leftObject == &rightObject)
        return false;
    // Two members of one compound without a direct bond go on: that bond closes a ring.
    if (leftCompound && leftCompound == rightCompound && leftCompound->Graph.HasEdgeBetween(leftObject, rightObject))
        return false;
    Log::Info("Bonding: [{}]--[{}] {}", AmbitUtils::GetPathString(leftObject), AmbitUtils::GetPathString(rightObject),
              GameHarness::FrameNumberSummary());

    // Looked up before Reparent, which moves the objects under the new compound and so changes
    // which body is above them.
    const Ref<Rigidbody> leftBody = leftObject.GetComponentInParent<Rigidbody>();
    const Ref<Rigidbody> rightBody = rightObject.GetComponentInParent<Rigidbody>();
    CombinedObject& compound = *CombinedObject::Create();
    Scenes::MoveToScene(compound.GetGameObject(), leftObject.GetScene());
    compound.GetTransform().SetParent(leftBody->GetTransform().Parent(), Keep::LocalPose);
    compound.GetTransform().SetPosition((leftObject.GetTransform().Position() + rightObject.GetTransform().Position()) /
                                        2.0f);

    // An object not yet in a compound joins as a graph of one node. Bonding C to B of a compound
    // A-B merges {A, B} with {C}, and the new edge B-C then makes three nodes and two edges.
    compound.Graph = leftCompound ? BondedObjectGraph::Merge(compound.Graph, leftCompound->Graph)
                                  : BondedObjectGraph{{leftObject}, {}};
    compound.Graph = rightCompound ? BondedObjectGraph::Merge(compound.Graph, rightCompound->Graph)
                                   : BondedObjectGraph::Merge(compound.Graph, BondedObjectGraph{{rightObject}, {}});
    const auto edge = std::make_shared<BondedObjectGraph::Edge>(BondedObjectGraph::Edge{leftObject, rightObject});
    compound.Graph.Edges.push_back(edge);

    // Closing a ring: both ends move one body, whose momentum counts once.
    std::vector<BodyImpulse> impulses{ImpulseFromMovingBody(*leftBody)};
    if (rightBody != leftBody)
        impulses.push_back(ImpulseFromMovingBody(*rightBody));

    compound.Reparent(leftObject);
    compound.Reparent(rightObject);
    compound.UpdateFromChildren();
    // Each old body's momentum is applied where that body was, so an off-center push also turns
    // the compound. For example, 2 kg at 3 m/s joined to 1 kg at rest brings 6 kg·m/s, which moves
    // a combined 3 kg at 2 m/s.
    for (const BodyImpulse& impulse : impulses)
        compound.GetComponent<Rigidbody>()->AddForceAtPosition(impulse.LinearImpulse, impulse.Position,
                                                               ForceMode::Impulse);

    const Vector3 from = Anchor(leftObject), to = Anchor(rightObject);
    const Ref<GameObject> visual = Instantiate(bondPrefab, {.Parent = compound.GetTransform(), .Position = from});
    // Only z is stretched, so a prefab one unit long that starts at the left anchor ends at the
    // right one once LookAt has turned it. Anchors that coincide give no direction to look in, so
    // the turn is then skipped.
    visual->GetTransform().SetLocalScale({1.0f, 1.0f, Distance(from, to)});
    if (Distance(from, to) > 0.0f)
        visual->GetTransform().LookAt(to);
    // The visual brought an edge of its own, which takes the place of the one recorded.
    const Ref<Bond> bond = visual->GetComponent<Bond>();
    *bond->Edge = *edge;
    // Shared pointers compare by address, so this replaces exactly the edge added above. The graph
    // and the Bond then hold the same edge object.
    std::ranges::replace(compound.Graph.Edges, edge, bond->Edge);
    return true;
}

// Linear momentum only; the body's own spin is not carried over.
Bonder::BodyImpulse Bonder::ImpulseFromMovingBody(const Rigidbody& body) {
    return {body.Mass() * body.Velocity(), body.Position()};
}

void Bonder::PlayBondSound(const Component& tool) {
    FmodAudio::PlayOneShot(FmodEvents::Plants_Bonder_CreateBond, tool.GetTransform().Position(),
                           {{FmodParameters::Plants_Bonder_CreateBond_Success, 1.0f}});
}

Routine Bonder::TimedDestroy(Ref<Component> tool, Ref<GameObject> explodePrefab) {
    co_await WaitUtils::WaitForSecondsFixed(SelfDestructSeconds);
    // Read after the wait, so the explosion appears where the tool is by then. It is spawned
    // before the tool is destroyed, since the pose comes from the tool's own transform.
    const Transform& at = tool->GetTransform();
    if (explodePrefab)
        CoreUtils::SpawnPrefab(explodePrefab, at.Position(), at.Rotation());
    DestroyImmediate(tool->GetGameObject());
}

void Bonder::Awake() {
    CoroutineBehaviour::Awake();
    bondingLoop = FmodAudio::CreateEvent(FmodEvents::Plants_Bonder_ActiveLoop, this, {}, GetTransform());
    // The item must be on this same object, as its events are the only thing that calls Use.
    const Ref<KVRInteractableItem> item = GetComponent<KVRInteractableItem>();
    item->OnUseButtonDown.Subscribe(this, [this] { Use(); });
    item->OnUseButtonUp.Subscribe(this, [this] { Stop(); });
}

void Bonder::Use() {
    if (Zap)
        Zap->SetActive(true);
    use = true;
    bondingLoop.Start();
    FmodAudio::PlayOneShot(FmodEvents::Plants_Bonder_Use, GetTransform().Position());
}

// Leaves Zap showing; FixedUpdate hides it later.
void Bonder::Stop() {
    use = false;
    bondingLoop.Stop();
}

void Bonder::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    if (use)
        TryBond();
    // Counts from the last attempt to bond, not from the button's release, so the effect stays
    // visible for ZapSeconds even after a short press.
    if (Zap && Zap->IsActiveSelf() && Time::Now() - lastUse > ZapSeconds)
        Zap->SetActive(false);
}

void Bonder::TryBond() {
    // Set even if no bond follows, since it times the effect and not the success.
    lastUse = Time::Now();
    const Ref<GameObject> left = LeftProng->FirstInteractable();
    const Ref<GameObject> right = RightProng->FirstInteractable();
    if (left && right && BondAndCombineRigidBodies(*left, *right, BondPrefab)) {
        PlayBondSound(*this);
        if (DestroyOnBond)
            RunCoroutine(TimedDestroy(this, ExplodePrefab));
    }
    // One attempt per press: use is cleared whether or not a bond was made, so holding the trigger
    // does not keep trying.
    Stop();
}

void Bonder::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

}
