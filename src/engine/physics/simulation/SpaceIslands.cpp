/*
 * Groups bodies that touch or are jointed into islands, then solves, moves and puts to sleep each
 * island as a unit. LinkJoints must run before LinkContacts, since it clears the shared list of
 * links and the contacts are appended behind the joints. SolveIslands then sorts bodies and links
 * by island and hands each island with an awake member to SolveIsland through islandBodies and
 * islandLinks.
 */
#include "engine/physics/simulation/Space.h"

#include "engine/physics/Joint.h"

#include <numeric>

namespace vessen::inline engine::simulation {
namespace {

constexpr float TimeToSleep = 0.4f;  ///< s
/// A motor or a spring may turn a lever very slowly, and must not be cut short by sleep.
constexpr float JointedSleepShare = 0.01f;

// Kinetic energy per unit of mass, with the spin turned into the axes of the inertia. Without
// spin, a speed of 0.1 gives 0.5 * 0.01 = 0.005.
bool IsResting(const Body& body) {
    const Vector3 spin = glm::conjugate(body.Pose.Rotation * body.InertiaRotation) * body.Spin;
    const float energy = 0.5f * (LengthSquared(body.Velocity) + Dot(spin * spin, body.Inertia) / body.Owner->Mass());
    return energy < body.Owner->SleepThreshold() * (body.Jointed ? JointedSleepShare : 1.0f);
}

}

void Space::LinkJoints() {
    links.clear();
    for (Body* body : bodies)
        body->Jointed = false;
    for (const Joint* joint : joints) {
        const Ref<Rigidbody> own = joint->GetBody(), connected = joint->ConnectedBody();
        if (!own || own->Simulated().Home != this || own == connected)
            continue;
        // A joint that never had a connected body holds to the ground; one whose body is gone or
        // in another space is left out.
        if (connected.WasSet() && (!connected || connected->Simulated().Home != this))
            continue;
        const Link link{&own->Simulated(), connected ? &connected->Simulated() : &ground, nullptr, joint};
        if (link.First->IsFree || link.Second->IsFree)
            links.push_back(link);
        link.First->Jointed = link.Second->Jointed = true;
    }
    // AreTied searches only this leading part of the links.
    jointLinks = links.size();
}

void Space::LinkContacts() {
    for (const Pair& pair : broadPhase.Pairs)
        if (pair.ManifoldIndex != Pair::NoManifold)
            links.push_back({pair.First->Carrier, pair.Second->Carrier, &manifolds[pair.ManifoldIndex]});
}

void Space::SolveIslands(float seconds) {
    const int count = static_cast<int>(bodies.size());
    islandOf.resize(bodies.size());
    std::iota(islandOf.begin(), islandOf.end(), 0);
    for (int index = 0; index < count; ++index)
        bodies[index]->Index = index;
    // Each step also points the index at its grandparent, which shortens later walks.
    const auto root = [&](const Body* body) {
        int index = body->Index;
        while (islandOf[index] != index)
            index = islandOf[index] = islandOf[islandOf[index]];
        return index;
    };
    for (const Link& link : links) {
        const auto [free, other] =
            link.First->IsFree ? std::pair(link.First, link.Second) : std::pair(link.Second, link.First);
        if (other->IsFree) {
            // The lower index becomes the root: links 3-5 and 0-3 put all three bodies under 0.
            // Bodies that are not free never join, so two stacks on one floor stay separate
            // islands.
            const int a = root(free), b = root(other);
            islandOf[std::max(a, b)] = std::min(a, b);
        } else if (other->Stirred) {
            free->Wake();
        }
    }

    bodyOrder.clear();
    linkOrder.clear();
    for (const Body* body : bodies)
        if (body->IsFree)
            bodyOrder.emplace_back(root(body), body->Index);
    for (const Link& link : links)
        linkOrder.emplace_back(root(link.First->IsFree ? link.First : link.Second), &link - links.data());
    std::ranges::sort(bodyOrder);
    std::ranges::sort(linkOrder);

    auto link = linkOrder.begin();
    for (auto member = bodyOrder.begin(); member != bodyOrder.end();) {
        const int island = member->first;
        islandBodies.clear();
        islandLinks.clear();
        for (; member != bodyOrder.end() && member->first == island; ++member)
            islandBodies.push_back(bodies[member->second]);
        // Both lists are sorted by root, so one pass pairs them. Links of a sleeping island must
        // be consumed too, or later islands would get the wrong ones.
        for (; link != linkOrder.end() && link->first == island; ++link)
            islandLinks.push_back(links[link->second]);
        if (!std::ranges::all_of(islandBodies, &Body::Asleep))
            SolveIsland(seconds);
    }
}

void Space::SolveIsland(float seconds) {
    foreseen.clear();
    for (Body* body : islandBodies) {
        if (body->Asleep) {
            body->Wake();
            body->UpdateInverseMass();
        }
        // Taken before gravity and the solver change the velocity; ClearShare measures the
        // surprise against it.
        foreseen.push_back(body->Velocity);
        body->ApplyGravityAndDrag(laws.Gravity, seconds);
    }
    solver.Solve(islandLinks, seconds);

    for (size_t i = 0; i < islandBodies.size(); ++i) {
        Body& body = *islandBodies[i];
        body.Advance(seconds, ClearShare(body, foreseen[i], seconds));
        body.RestingTime = IsResting(body) ? body.RestingTime + seconds : 0.0f;
        Place(body);
        moved.push_back(&body);
    }
    for (const Link& link : islandLinks)
        if (link.Contacts)
            Solver::Bounce(link);

    // One restless body keeps the whole island awake. With steps of 0.02 s, sleep takes about 20
    // resting steps in a row.
    if (std::ranges::all_of(islandBodies, [](const Body* body) { return body->RestingTime >= TimeToSleep; }))
        for (Body* body : islandBodies) {
            body->Asleep = true;
            body->Stop();
        }
}

}
