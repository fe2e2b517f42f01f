/*
 * Deals from a shuffled deck and makes a new order when it runs out.
 */
#include "utilities/numbers/ShuffleRandom.h"

#include "engine/system/Error.h"

namespace vessen::inline utilities {

ShuffleRandom::ShuffleRandom(Random& random, int range, int decks) : random(&random), range(range) {
    if (range <= 0 || decks <= 0)
        throw Error("The argument [{}] is out of range.", range <= 0 ? "range" : "decks");
    cards.resize(static_cast<size_t>(range) * static_cast<size_t>(decks));
    // Starting at the end makes the first Next shuffle.
    nextValue = cards.size();
}

int ShuffleRandom::Next() {
    if (nextValue == cards.size())
        Shuffle();
    return cards[nextValue++].Value;
}

void ShuffleRandom::Shuffle() {
    // With range 3 and 2 decks the values are 0, 1, 2, 0, 1, 2 before the sort.
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i] = {random->NextDouble(), static_cast<int>(i % static_cast<size_t>(range))};
    std::ranges::stable_sort(cards, {}, &Card::Key);
    nextValue = 0;
}

}
