#include "utilities/numbers/ShuffleRandom.h"

#include "engine/system/Error.h"

namespace vessen::inline utilities {

ShuffleRandom::ShuffleRandom(Random& random, int range, int decks) : random(&random) {
    if (range <= 0 || decks <= 0)
        throw Error("The argument [{}] is out of range.", range <= 0 ? "range" : "decks");
    for (int i = 0; i < range * decks; ++i)
        values.push_back(i % range);
    nextValue = values.size();
}

int ShuffleRandom::Next() {
    if (nextValue == values.size()) {
        for (size_t i = values.size() - 1; i > 0; --i)
            std::swap(values[i], values[static_cast<size_t>(random->Range(0, static_cast<int>(i) + 1))]);
        nextValue = 0;
    }
    return values[nextValue++];
}

}
