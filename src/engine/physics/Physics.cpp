/*
 * Gives gameplay code its access to the world-wide physics settings, to stepping by hand and to a
 * hash of the state. Nothing is stored here: the functions pass on to the Spaces service, or to
 * the shapes of two colliders. Changes that could matter to a resting body, such as gravity or an
 * ignored pair, also wake the bodies concerned.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/simulation/Spaces.h"
#include "engine/scene/Scene.h"

#include <bit>

namespace vessen::inline engine {

using simulation::Space;
using simulation::Spaces;

namespace {

void StepByHand(Space& space, float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(seconds > 0.0f))
        throw Error("Physics cannot be stepped by {} seconds.", seconds);
    // Events are delivered after the whole step, so callbacks do not run in the middle of it.
    space.Step(seconds);
    space.DeliverEvents();
}

}

Vector3 Physics::Gravity() {
    return Service<Spaces>().Rules.Gravity;
}

void Physics::SetGravity(const Vector3& value) {
    Service<Spaces>().Rules.Gravity = value;
    Service<Spaces>().ForEach([](Space& space) { space.WakeAll(); });
}

void Physics::IgnoreCollision(Collider& first, Collider& second, bool ignore) {
    const auto note = [ignore](simulation::Shape& shape, const Ref<Collider>& other) {
        // Dropping dead colliders and any earlier entry first keeps the list short and free of
        // duplicates: ignoring the same pair twice leaves one entry, and one call with false lifts
        // it.
        std::erase_if(shape.Ignored, [&](const Ref<Collider>& each) { return !each || each == other; });
        if (ignore)
            shape.Ignored.push_back(other);
        if (shape.Carrier)
            shape.Carrier->Wake();
    };
    // Each shape lists the other, so the pair is recorded from both sides.
    note(first.Simulated(), second);
    note(second.Simulated(), first);
}

void Physics::IgnoreLayerCollision(int first, int second, bool ignore) {
    Service<Spaces>().SetLayersMeet(first, second, !ignore);
}

LayerMask Physics::CollisionMask(int layer) {
    return Service<Spaces>().Rules.Meets.at(layer);
}

void Physics::SyncTransforms() {
    Service<Spaces>().ForEach([](Space& space) { space.SyncTransforms(); });
}

void Physics::Simulate(Scene& scene, float seconds) {
    StepByHand(Service<Spaces>().Of(scene), seconds);
}

void Physics::Simulate(float seconds) {
    StepByHand(Service<Spaces>().Shared, seconds);
}

bool Physics::AutoSimulation() {
    return Service<Spaces>().AutoSimulation;
}

void Physics::SetAutoSimulation(bool value) {
    Service<Spaces>().AutoSimulation = value;
}

double Physics::LastStepSeconds() {
    return Service<Spaces>().LastStepSeconds;
}

uint64_t Physics::StateHash() {
    uint64_t hash = 14695981039346656037u;
    const auto mix = [&](const Vector4& values) {
        for (int i = 0; i < 4; ++i)
            hash = (hash ^ std::bit_cast<uint32_t>(values[i])) * 1099511628211u;
    };
    Service<Spaces>().ForEach([&](const Space& space) {
        for (const simulation::Body* body : space.Bodies()) {
            const Quaternion& rotation = body->Pose.Rotation;
            mix({body->Pose.Position, body->Asleep ? 1.0f : 0.0f});
            mix({rotation.x, rotation.y, rotation.z, rotation.w});
            mix({body->Velocity, 0.0f});
            mix({body->Spin, 0.0f});
        }
    });
    return hash;
}

}
