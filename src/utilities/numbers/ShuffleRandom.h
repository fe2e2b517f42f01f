#pragma once

#include "engine/math/Random.h"

#include <vector>

namespace vessen::inline utilities {

/// Deals the numbers below `range` like cards: each comes up `decks` times before the next shuffle.
class ShuffleRandom {
public:
    /// The generator must outlive this.
    ShuffleRandom(Random& random, int range, int decks);

    int Next();

private:
    Random* random;
    std::vector<int> values;
    size_t nextValue;
};

}
