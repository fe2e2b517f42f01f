#pragma once

#include <vector>

namespace vessen {

/// What the engine's physics is held to: the same crowd in a plain library world, with none of our own code on the way.
struct BareWorld {
    int Fruit = 200;
    /// Trigger spheres that circle through the fruit, as the clones' and the player's hands do.
    int Hands = 52;
    float StepSeconds = 1.0f / 72.0f;
    /// Of one circle.
    int StepsPerTurn = 144;

    /// Steps it as the game steps, once a frame, and gives each step's time, triggers included.
    std::vector<double> Run(int warmUpSteps, int measuredSteps) const;
};

}
