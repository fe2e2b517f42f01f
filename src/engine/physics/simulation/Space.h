#pragma once

#include "engine/physics/simulation/Events.h"
#include "engine/physics/simulation/Solver.h"
#include "engine/scene/Layers.h"

namespace vessen::inline engine::simulation {

/// What holds in every space.
struct Laws {
    Vector3 Gravity{0.0f, -9.81f, 0.0f};
    LayerMeetings Meets;
};

/// One physics world. No callback is made while it steps, so it may be changed at any other time.
class Space {
public:
    explicit Space(const Laws& laws);

    void Add(Body& body, Transform& node);
    /// It must have no shapes left.
    void Remove(Body& body);
    void Add(Shape& shape, Body& body);
    /// What it touched wakes, and nobody is told.
    void Remove(Shape& shape);
    void Add(const Joint& joint);
    void Remove(const Joint& joint);
    /// Its object got another place in the hierarchy.
    void Reparented(Body& body);
    /// Its shapes are built again before the next query or step.
    void Outdate(Body& body);
    /// Puts a body where its transform is, pushing nothing on the way.
    void Jump(Body& body);
    void WakeAll();
    /// Which layers meet has changed: all wakes, and looks again for what it meets.
    void LayersChanged();
    /// The shape's layer has changed: it looks again for what it meets.
    void Refind(Shape& shape);

    void Step(float seconds);
    void DeliverEvents();
    void SyncTransforms();

    /// The shapes that a box may meet on its way, oldest first. The answer holds until the next call.
    std::span<Shape* const> Near(const Bounds& box, const Vector3& direction, float distance);
    /// For Solid::Pieces.
    std::vector<Solid>& Scratch() { return pieces; }
    /// Oldest first.
    const std::vector<Body*>& Bodies() const { return bodies; }

private:
    /// A link or a free body, with the index of the oldest body of its island and its own place in the order.
    using Member = std::pair<int, int>;

    void Place(Body& body);
    void RebuildOutdated();
    void ReadTransforms(float seconds);
    void ReadTransform(Body& body);
    void StartMove(Body& body, float seconds);
    void WriteTransforms();

    Pair::Touch TouchBetween(const Shape& first, const Shape& second) const;
    void FitToPaths(float seconds);
    void UpdateContacts(Pair& pair, float seconds);
    void DropContacts(Pair& pair);
    Pair::Touch FindTouch(const Pair& pair);
    void UpdateTouches();

    void LinkJoints();
    void LinkContacts();
    bool AreTied(const Body& a, const Body& b) const;
    void SolveIslands(float seconds);
    void SolveIsland(float seconds);
    float ClearShare(const Body& body, const Vector3& foreseen, float seconds);

    const Laws& laws;
    std::vector<Body*> bodies, scenery, outdated;
    std::vector<const Joint*> joints;
    BroadPhase broadPhase;
    ContactFinder finder;
    Solver solver;
    Events events;
    std::vector<Manifold> manifolds;
    std::vector<int> spareManifolds;
    /// What a joint without a connected body is tied to.
    Body ground;
    bool delivering = false;

    // Scratch of the step.
    std::vector<Body*> travelling, moved, islandBodies;
    std::vector<Frame> carries;
    std::vector<Link> links, islandLinks;
    /// How many of the links, the first ones, are joints.
    size_t jointLinks = 0;
    std::vector<int> islandOf;
    std::vector<Member> bodyOrder, linkOrder;
    std::vector<Vector3> foreseen;
    std::vector<Shape*> near;
    std::vector<Solid> pieces;
};

}
