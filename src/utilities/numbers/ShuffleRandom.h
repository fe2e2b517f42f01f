#pragma once

#include "engine/math/Random.h"

#include <vector>

namespace vessen::inline utilities {

/// Deals the numbers below `range` like cards: each comes up `decks` times before the next shuffle, which gives every
/// card a random key and sorts the deck by them.
class ShuffleRandom {
public:
    /// The generator must outlive this.
    ShuffleRandom(Random& random, int range, int decks);

    int Next();

private:
    struct Card {
        double Key;
        int Value;
    };

    void Shuffle();

    Random* random;
    int range;
    std::vector<Card> cards;
    size_t nextValue;
};

}
