#pragma once

#include "Stage.h"

namespace vessen::baking {

/// The spot of the world that a texel of the light map stands for.
struct Texel {
    Vector3 Position, Normal;
    Vector3 FaceNormal;  ///< of its triangle
    Vector3 Albedo;
    float Size = 0;  ///< m; zero for a texel that nothing uses
    bool TwoSided = false;
};

/// One light map for all of a stage. The scene's own surfaces fill the first rows, the surroundings the rest.
class Atlas {
public:
    explicit Atlas(const Stage& stage);

    int Width = 1, Height = 0, OwnHeight = 0;
    std::vector<Texel> Texels;

    size_t OwnCount() const { return static_cast<size_t>(Width) * OwnHeight; }
    Vector4 ScaleOffset(size_t surface) const;
    /// The texel under a surface's light-map UV.
    uint32_t IndexAt(size_t surface, Vector2 uv) const;

    /// Calls `visit` with the index of each texel up to so many rows and columns away, this one too.
    template <class Visit>
    void ForNeighbours(size_t index, int reach, const Visit& visit) const {
        const int x = static_cast<int>(index % Width), y = static_cast<int>(index / Width);
        for (int row = std::max(y - reach, 0); row <= std::min(y + reach, Height - 1); ++row)
            for (int column = std::max(x - reach, 0); column <= std::min(x + reach, Width - 1); ++column)
                visit(static_cast<size_t>(row) * Width + column);
    }

private:
    struct Place {
        Vector2 Corner, Size;  ///< texels
    };

    void Pack(const Stage& stage, bool own);
    void Draw(const Surface& surface, const Place& place, std::vector<float>& gaps);

    std::vector<Place> places;
};

}
