#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace vessen::inline engine {

struct ShelfPacking {
    glm::ivec2 Size;
    /// The low corner of each rectangle, in the order given.
    std::vector<glm::ivec2> Corners;
};

/// Lays rectangles side by side, tallest first, in rows that together are roughly square.
ShelfPacking PackOnShelves(const std::vector<glm::ivec2>& sizes);

}
