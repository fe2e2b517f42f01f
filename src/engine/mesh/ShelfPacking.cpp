/*
 * Packs rectangles by first fit: each goes to the first shelf with room left, and when there is
 * none a new shelf opens above the others.
 */
#include "engine/mesh/ShelfPacking.h"

#include <numeric>

namespace vessen::inline engine {

ShelfPacking PackOnShelves(const std::vector<glm::ivec2>& sizes) {
    int width = 0;
    double area = 0;
    for (const glm::ivec2& size : sizes) {
        width = std::max(width, size.x);
        area += static_cast<double>(size.x) * size.y;
    }
    // Never narrower than the widest rectangle, so a new shelf has room for whichever comes next.
    width = std::max(width, RoundToInt(std::sqrt(area) * 1.1));

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return sizes[i].y; });

    ShelfPacking packing{{}, std::vector<glm::ivec2>(sizes.size())};
    std::vector<glm::ivec2> freeCorners;
    for (const size_t i : order) {
        auto shelf = std::ranges::find_if(freeCorners, [&](glm::ivec2 free) { return free.x + sizes[i].x <= width; });
        // Heights only fall, so a shelf's first rectangle is its tallest and later ones stay below
        // the next shelf.
        if (shelf == freeCorners.end())
            shelf = freeCorners.insert(shelf, {0, packing.Size.y});
        packing.Corners[i] = *shelf;
        packing.Size = glm::max(packing.Size, *shelf + sizes[i]);
        shelf->x += sizes[i].x;
    }
    return packing;
}

}
