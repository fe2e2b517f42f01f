/*
 * Produces orderings lazily for a range-for, so a caller that stops early pays for no more of
 * them. The iterator only points at its Permutations, which must outlive it and stay in place.
 */
#pragma once

#include <iterator>
#include <utility>
#include <vector>

namespace vessen::inline game {

/// A single pass over all orderings of some items, by Heap's algorithm. Each is the same vector, changed in place.
template <class T>
class Permutations {
public:
    struct Iterator {
        Permutations* Source;

        const std::vector<T>& operator*() const { return Source->items; }
        void operator++() { Source->Advance(); }
        bool operator==(std::default_sentinel_t) const { return Source->done; }
    };

    // The size is read from the member, already filled because items is declared before counters.
    explicit Permutations(std::vector<T> first) : items(std::move(first)), counters(items.size()) {}

    Iterator begin() { return {this}; }
    std::default_sentinel_t end() const { return {}; }

private:
    void Advance() {
        for (size_t i = 1; i < items.size(); counters[i++] = 0) {
            if (counters[i] < i) {
                // Three items give 012, 102, 201, 021, 120, 210. An empty vector still gives one
                // empty ordering, as done is set only by Advance.
                std::swap(items[i], items[i % 2 == 1 ? counters[i] : 0]);
                ++counters[i];
                return;
            }
        }
        done = true;
    }

    std::vector<T> items;
    std::vector<size_t> counters;
    bool done = false;
};

template <class T>
Permutations<T> GetAllPermutations(std::vector<T> items) {
    return Permutations<T>(std::move(items));
}

}
