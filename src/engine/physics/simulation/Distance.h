#pragma once

#include "engine/physics/simulation/Solid.h"

namespace vessen::inline engine::simulation {

/// How two convex solids lie to each other.
struct Gap {
    float Width = 0.0f;  ///< m; negative where they overlap
    Vector3 Normal;      ///< from the second towards the first
    Vector3 Point;       ///< on the second
};

struct Impact {
    /// Of the cast; 0 when the two overlap at its start.
    float Distance = 0.0f;
    Vector3 Normal;
    Vector3 Point;
};

Gap GapBetween(const Solid& first, const Solid& second);
/// Cheaper than GapBetween for solids that lie deep in each other.
bool Overlap(const Solid& first, const Solid& second);
/// Moves the first along a unit direction.
std::optional<Impact> Cast(Solid first, const Vector3& direction, float maxDistance, const Solid& second);

/// The stretch of a cast of the first box in which it overlaps the second.
std::optional<std::pair<float, float>> CastBounds(const Bounds& first, const Vector3& direction, float maxDistance,
                                                  const Bounds& second);

/// These take a second solid that may be concave.
bool OverlapPieces(const Solid& first, const Solid& second, std::vector<Solid>& scratch);
std::optional<Impact> CastPieces(const Solid& first, const Vector3& direction, float maxDistance, const Solid& second,
                                 std::vector<Solid>& scratch);

}
