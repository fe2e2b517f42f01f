/*
 * Keeps the bodies, shapes and joints of one physics world in step with scene transforms and
 * advances them. Changes to shapes are queued through Outdate and carried out together by
 * RebuildOutdated before a query or step needs them. A step reads transforms, applies forces,
 * finds pairs and contacts, solves islands, writes poses back and then updates touches. Version
 * numbers tell an outside change of a transform from one that the space has seen or written
 * itself. Bodies with an owner and scenery without one live in separate lists.
 */
#include "engine/physics/simulation/Space.h"

#include "engine/physics/Joint.h"

namespace vessen::inline engine::simulation {
namespace {

/// m/s: a transform that moves faster than this has jumped, and flings nothing that lay between.
constexpr float MaxTravelSpeed = 12.0f;
constexpr size_t UsualContacts = 1024;

template <class T, class Key>
void InsertInOrder(std::vector<T*>& list, T* item, const Key& key) {
    // Keeps the list sorted by key; an item with an equal key goes after those already there.
    list.insert(std::ranges::upper_bound(list, key(item), {}, key), item);
}

}

Space::Space(const Laws& laws) : laws(laws), broadPhase(laws.Meets) {
    // Step clears this flag only for bodies in its two lists, and the ground is in neither.
    ground.Stirred = false;
    manifolds.reserve(UsualContacts);
    spareManifolds.reserve(UsualContacts);
    links.reserve(UsualContacts);
    islandLinks.reserve(UsualContacts);
    linkOrder.reserve(UsualContacts);
}

void Space::Add(Body& body, Transform& node) {
    body.Home = this;
    body.Node = &node;
    // Outdate ignores a body whose flag is already set, so a stale flag would keep it out of the
    // queue.
    body.Outdated = false;
    if (body.Owner)
        InsertInOrder(bodies, &body, [](const Body* each) { return each->Owner->Serial(); });
    else
        scenery.push_back(&body);
    Outdate(body);
    Reparented(body);
}

void Space::Remove(Body& body) {
    std::erase(body.Owner ? bodies : scenery, &body);
    if (!outdated.empty())
        std::erase(outdated, &body);
    // Bodies tied to the one that leaves must wake, or they would sleep on in the place it held
    // them.
    for (const Joint* joint : joints)
        if (body.Owner && joint->ConnectedBody() == body.Owner)
            if (const Ref<Rigidbody> held = joint->GetBody())
                held->WakeUp();
    body.Home = nullptr;
    body.Target.reset();
}

void Space::Add(Shape& shape, Body& body) {
    shape.Carrier = &body;
    shape.Layer = shape.Owner->GetGameObject().Layer();
    InsertInOrder(body.Shapes, &shape, [](const Shape* each) { return each->Serial; });
    Outdate(body);
    body.Wake();
}

void Space::Remove(Shape& shape) {
    // The count spares shapes without pairs a search through the whole list.
    if (shape.PairCount > 0)
        std::erase_if(broadPhase.Pairs, [&](Pair& pair) {
            if (pair.First != &shape && pair.Second != &shape)
                return false;
            DropContacts(pair);
            // A pair is counted on both of its shapes, so both counts must drop along with it.
            --pair.First->PairCount;
            --pair.Second->PairCount;
            return true;
        });
    broadPhase.Remove(shape);
    Body& body = *std::exchange(shape.Carrier, nullptr);
    std::erase(body.Shapes, &shape);
    ++shape.Epoch;
    if (body.Owner)
        Outdate(body);
}

void Space::Add(const Joint& joint) {
    InsertInOrder(joints, &joint, [](const Joint* each) { return each->Serial(); });
}

void Space::Remove(const Joint& joint) {
    std::erase(joints, &joint);
}

void Space::Reparented(Body& body) {
    // The number of ancestors, 0 for a root, by which WriteTransforms puts parents before
    // children.
    body.Depth = 0;
    for (Ref<Transform> above = body.Node->Parent(); above; above = above->Parent())
        ++body.Depth;
    // Until the next ReadTransforms clears this, a changed transform counts as a jump and not as a
    // motion that pushes things.
    body.Jumps = true;
    Outdate(body);
    Jump(body);
}

void Space::Outdate(Body& body) {
    // The flag keeps a body from being queued twice.
    if (!std::exchange(body.Outdated, true))
        outdated.push_back(&body);
}

void Space::Jump(Body& body) {
    body.Pose = body.TransformPose();
    body.Target.reset();
    body.MarkTransformSeen();
    body.Wake();
    // A new scale makes the built shapes wrong, so placing them is left to RebuildOutdated.
    if (body.Node->LossyScale() != body.Scale)
        Outdate(body);
    if (!body.Outdated)
        Place(body);
}

void Space::WakeAll() {
    for (Body* body : bodies)
        body->Wake();
}

void Space::LayersChanged() {
    WakeAll();
    for (const std::vector<Body*>* list : {&bodies, &scenery})
        for (const Body* body : *list)
            for (Shape* shape : body->Shapes)
                Refind(*shape);
}

void Space::Refind(Shape& shape) {
    broadPhase.Refind(shape);
}

// Needs shapes that are up to date in body space, which is why callers leave outdated bodies to
// RebuildOutdated.
void Space::Place(Body& body) {
    for (Shape* shape : body.Shapes) {
        shape->InWorld = shape->InBody.Placed(body.Pose);
        // The margin lets the broad phase pair shapes shortly before they touch.
        broadPhase.Fit(*shape, Grown(shape->InWorld.Box(), ContactMargin));
    }
}

void Space::RebuildOutdated() {
    for (Body* body : outdated) {
        // Jump may call Outdate, but the flag is still set here, so the list does not grow while
        // it is being walked.
        if (body->Jumps && body->Node->Version() != body->SeenVersion)
            Jump(*body);
        body->Rebuild();
        body->Outdated = false;
        Place(*body);
    }
    outdated.clear();
}

// Any changed transform is taken as a jump here, whereas ReadTransforms can turn it into a motion
// over the step.
void Space::SyncTransforms() {
    for (const std::vector<Body*>* list : {&bodies, &scenery})
        for (Body* body : *list) {
            if (body->CheckShapes())
                Outdate(*body);
            if (body->Node->Version() != body->SeenVersion)
                Jump(*body);
        }
    RebuildOutdated();
}

std::span<Shape* const> Space::Near(const Bounds& box, const Vector3& direction, float distance) {
    RebuildOutdated();
    broadPhase.Query(box, direction, distance, near);
    return near;
}

void Space::ReadTransform(Body& body) {
    const Frame pose = body.TransformPose();
    if (body.Node->LossyScale() != body.Scale)
        Outdate(body);
    // The world pose changed although the local transform did not, so something above the body in
    // the hierarchy moved it. Its motion is noted for StartMove to compare with.
    if (body.IsFree && pose != body.Pose && !body.Jumps && body.Node->LocalVersion() == body.SeenLocalVersion) {
        const Frame carry = pose * body.Pose.Inverse();
        // Skips a motion that the last entry already explains, so a room moved with ten crates in
        // it need not leave ten entries.
        if (carries.empty() || Distance(carries.back() * body.Pose.Position, pose.Position) > 1e-5f)
            carries.push_back(carry);
    }
    body.MarkTransformSeen();
    if (pose == body.Pose || body.Target)
        return;
    // A body that is not free gets a target instead, so that it travels there during the step and
    // can push others.
    if (body.IsFree || body.Jumps)
        Jump(body);
    else
        body.Target = pose;
}

void Space::StartMove(Body& body, float seconds) {
    // What is moved together with free bodies, as a room is with all in it, stands still as far as they can tell.
    const auto isCarriedBy = [&](const Frame& carry) {
        const Frame carried = carry * body.Pose;
        // The second point lies away from the origin, so a difference in rotation shows up as
        // well.
        return Distance(carried.Position, body.Target->Position) < 1e-4f &&
               Distance(carried * Vector3(1.0f), *body.Target * Vector3(1.0f)) < 2e-4f;
    };
    if (*body.Target == body.Pose) {
        body.Target.reset();
        return;
    }
    body.Stirred = true;
    // At a step of 0.02 s the limit is 0.24 m. A longer way, or one shared with carried bodies, is
    // taken at once, without a push.
    if (Distance(body.Target->Position, body.Pose.Position) <= MaxTravelSpeed * seconds &&
        std::ranges::none_of(carries, isCarriedBy)) {
        body.AimAtTarget(seconds);
        return;
    }
    body.Pose = *body.Target;
    if (!body.Outdated)
        Place(body);
}

void Space::ReadTransforms(float seconds) {
    carries.clear();
    travelling.clear();
    for (const std::vector<Body*>* list : {&bodies, &scenery})
        for (Body* body : *list) {
            if (body->CheckShapes())
                Outdate(*body);
            if (body->Node->Version() != body->SeenVersion)
                ReadTransform(*body);
            body->Jumps = false;
            if (body->Target)
                travelling.push_back(body);
            if (body->Owner && !body->IsFree)
                body->Velocity = body->Spin = {};
        }
    RebuildOutdated();
    // A second pass, because StartMove checks against all the carries, which are complete only
    // after the loop above.
    for (Body* body : travelling)
        StartMove(*body, seconds);
}

void Space::WriteTransforms() {
    // Parents first, since moving one moves all below it.
    std::ranges::sort(moved, {}, &Body::Depth);
    for (Body* body : moved) {
        // Its colliders have joined another body, within which its last step must not shift them.
        if (body->Shapes.empty() && body->Owner->IsMarkedForDestruction())
            continue;
        // A body that is not free is written only if its transform differs, which can be due to a
        // parent written just before.
        if (body->IsFree || body->TransformPose() != body->Pose)
            body->Node->SetPose(body->Pose.Position, body->Pose.Rotation);
        // Otherwise the next step would take this write for a move from outside.
        body->MarkTransformSeen();
    }
}

void Space::Step(float seconds) {
    if (delivering)
        throw Error("Physics cannot be stepped from one of its own callbacks.");
    ReadTransforms(seconds);
    for (Body* body : bodies) {
        // Comes before ApplyForces, so that forces act with the current inverse mass.
        if (!body->Asleep)
            body->UpdateInverseMass();
        if (body->IsAwake()) {
            body->Stirred = true;
            body->ApplyForces(seconds);
        }
    }
    LinkJoints();
    // The broad phase must know the paths before pairs are sought, and contacts are updated only
    // for the pairs found.
    FitToPaths(seconds);
    broadPhase.FindPairs();
    for (Pair& pair : broadPhase.Pairs)
        if (pair.IsStirred())
            UpdateContacts(pair, seconds);

    moved.clear();
    LinkContacts();
    SolveIslands(seconds);
    for (Body* body : travelling) {
        // StartMove drops the target of a body that is already there.
        if (!body->Target)
            continue;
        // Takes the exact target, so that no rounding from the motion adds up over the steps.
        body->Pose = *std::exchange(body->Target, std::nullopt);
        if (body->Owner)
            moved.push_back(body);
        else
            body->Velocity = body->Spin = {};
        Place(*body);
    }
    WriteTransforms();

    // Bodies have moved since the first search, so the pairs are brought up to date before touches
    // are judged.
    broadPhase.FindPairs();
    UpdateTouches();
    for (const std::vector<Body*>* list : {&bodies, &scenery})
        for (Body* body : *list)
            body->Stirred = false;
}

void Space::DeliverEvents() {
    // While this is set, Step throws, which keeps a callback from changing the world in the middle
    // of delivery by stepping it.
    delivering = true;
    events.Deliver();
    delivering = false;
}

}
