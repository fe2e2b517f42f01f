/*
 * Steps physics by hand until the bodies below this object are asleep or MaxIterations is reached.
 * RunSimulation records every body's pose first, so that bodies elsewhere, pushed about by the
 * same steps, can be put back at once, and ResetSimulation can later put back the rest.
 */
#include "core/debug/PhysicsSimulator.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace vessen::inline core {

VESSEN_REGISTER(PhysicsSimulator);

void PhysicsSimulator::Describe(TypeInfo<PhysicsSimulator>& type) {
    type.Field("MaxIterations", &PhysicsSimulator::MaxIterations)
        .Method("RunSimulation", &PhysicsSimulator::RunSimulation)
        .Method("ResetSimulation", &PhysicsSimulator::ResetSimulation);
}

void PhysicsSimulator::RunSimulation() {
    // Replaces an earlier record, so a reset after two runs returns to the poses before the
    // second.
    std::vector<SimulatedBody>& bodies = simulatedBodies.emplace();
    for (const Ref<Rigidbody>& body : FindObjectsOfType<Rigidbody>()) {
        const Transform& transform = body->GetTransform();
        bodies.push_back(
            {body, transform.LocalPosition(), transform.LocalRotation(), transform.IsChildOf(GetTransform())});
    }

    const bool automatic = Physics::AutoSimulation();
    Physics::SetAutoSimulation(false);
    int steps = 0;
    while (steps < MaxIterations) {
        Physics::Simulate(Time::FixedDeltaTime());
        ++steps;
        // Tested after a step, so bodies that start asleep still get one. Bodies elsewhere and
        // destroyed ones count as settled.
        if (std::ranges::all_of(bodies, [](const SimulatedBody& each) {
                return !each.ShouldSimulate || !each.Rigidbody || each.Rigidbody->IsSleeping();
            }))
            break;
    }
    Physics::SetAutoSimulation(automatic);

    const int restored = PutBack([](const SimulatedBody& each) { return !each.ShouldSimulate; });
    Log::Info("Simulated {} bodies for {} iterations. {} bodies restored to original state.", bodies.size(), steps,
              restored);
}

void PhysicsSimulator::ResetSimulation() {
    if (!simulatedBodies)
        return;
    Log::Info("Reset {} bodies", PutBack([](const SimulatedBody&) { return true; }));
    // Dropping the record makes CanResetSimulation false.
    simulatedBodies.reset();
}

// Needs a record to be held, which both callers see to. Bodies destroyed since are skipped and not
// counted.
int PhysicsSimulator::PutBack(const std::function<bool(const SimulatedBody&)>& which) const {
    int count = 0;
    for (const SimulatedBody& each : *simulatedBodies) {
        if (!which(each) || !each.Rigidbody)
            continue;
        each.Rigidbody->GetTransform().SetLocalPose(each.originalLocalPosition, each.originalLocalRotation);
        // Without this a body would carry on from its old place with the speed it gained in the
        // simulation.
        each.Rigidbody->SetVelocity({});
        each.Rigidbody->SetAngularVelocity({});
        ++count;
    }
    return count;
}

}
