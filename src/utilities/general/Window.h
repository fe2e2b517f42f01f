/*
 * Keeps the latest values in a ring that Add overwrites at nextIndex, while GetValues and Average
 * read through GetValueAt, which turns an age into a place in the ring.
 */
#pragma once

#include "engine/math/Vector.h"
#include "engine/system/Error.h"

#include <ranges>
#include <vector>

namespace vessen::inline utilities {

/// The most recent values pushed into it, oldest first. Allocates only when it is made.
template <class T>
class Window {
public:
    // At least one place, because Add takes a remainder by the capacity.
    explicit Window(int capacity) : array(static_cast<size_t>(std::max(capacity, 1))) {}

    int CurrentSize() const { return currentSize; }

    /// When full, it replaces the oldest.
    void Add(T value) {
        const int capacity = static_cast<int>(array.size());
        array[static_cast<size_t>(nextIndex)] = std::move(value);
        nextIndex = (nextIndex + 1) % capacity;
        currentSize = std::min(currentSize + 1, capacity);
    }

    const T& GetValueAt(int index) const {
        if (index < 0 || index >= currentSize)
            throw Error("Index [{}] must be greater than or equal to 0 and less than CurrentSize [{}]", index,
                        currentSize);
        // Until the ring is full, nextIndex equals currentSize and drops out of the remainder.
        // With 3 places and A, B, C, D added, the array holds D, B, C and nextIndex is 1, so index
        // 0 gives B.
        return array[static_cast<size_t>((index + nextIndex) % currentSize)];
    }

    // The view is lazy and holds this window's address, so it must not outlive the window. Its
    // length is fixed at the call.
    auto GetValues() const {
        return std::views::iota(0, currentSize) |
               std::views::transform([this](int index) -> const T& { return GetValueAt(index); });
    }

    void Clear() {
        std::ranges::fill(array, T());
        nextIndex = currentSize = 0;
    }

private:
    std::vector<T> array;
    int nextIndex = 0;
    int currentSize = 0;
};

namespace Ext {

/// Zero for an empty window.
inline Vector3 Average(const Window<Vector3>& window) {
    Vector3 sum;
    for (int i = 0; i < window.CurrentSize(); ++i)
        sum += window.GetValueAt(i);
    return sum / static_cast<float>(std::max(window.CurrentSize(), 1));
}

}

}
