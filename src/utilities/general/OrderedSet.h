#pragma once

#include <algorithm>
#include <vector>

namespace vessen::inline utilities {

/// A set that is walked in the order of insertion. The game's sets are small, so it is searched, not hashed.
template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    template <std::ranges::range Range>
    explicit OrderedSet(const Range& items) {
        for (const T& item : items)
            Add(item);
    }

    int Count() const { return static_cast<int>(entries.size()); }
    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

    /// False when it was there already.
    bool Add(const T& item) {
        if (Contains(item))
            return false;
        entries.push_back(item);
        return true;
    }

    bool Remove(const T& item) { return std::erase(entries, item) > 0; }
    void Clear() { entries.clear(); }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<T> entries;
};

}
