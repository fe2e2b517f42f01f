#pragma once

#include "engine/physics/simulation/Body.h"
#include "engine/physics/simulation/Manifold.h"

namespace vessen::inline engine::simulation {

/// What holds two bodies to each other in a step: contacts, or a joint.
struct Link {
    Body* First = nullptr;
    Body* Second = nullptr;
    Manifold* Contacts = nullptr;
    const Joint* Tie = nullptr;
};

/// Bullet's solver. It remembers nothing from one island to the next, so no island can sway another.
class Solver {
public:
    Solver();
    ~Solver();

    /// Gives the linked bodies the velocities that their links allow, and moves them out of each other.
    void Solve(std::span<const Link> links, float seconds);
    /// After the bodies have moved, so that they bounce from where they met.
    static void Bounce(const Link& link);

private:
    struct Workbench;

    std::unique_ptr<Workbench> bench;
};

}
