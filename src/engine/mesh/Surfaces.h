#pragma once

#include "engine/render/Mesh.h"

#include <span>

namespace vessen::inline engine {

/// What shapes are made of. Each call adds patches that share no vertex with the rest, whose UVs are in metres and
/// do not overlap; that is what lets them be laid out in a light map.
namespace Surfaces {

using Outline = std::vector<Vector2>;

/// A smooth sheet. Seen from its front, columns run to the right and rows upward.
void AddGrid(MeshData& mesh, int columns, int rows, const std::function<Vector3(int column, int row)>& point);
/// A flat face, whose front is the side from which the outline runs anticlockwise.
void AddFace(MeshData& mesh, std::span<const Vector2> outline, const std::function<Vector3(Vector2)>& place);
/// Turns [radius, height] points, listed from the bottom of the outside up, about Y between two yaws.
void AddLathe(MeshData& mesh, const Outline& profile, int sides, Vector2 arc,
              const std::function<float(float degrees)>& swell);
/// Walls along Z round an anticlockwise outline, with both edges cut back by the bevel. Returns the outline at the cut.
Outline AddWalls(MeshData& mesh, const Outline& outline, float depth, float bevel);

/// Points on an ellipse, between two angles from +X towards +Y.
Outline Arc(Vector2 center, Vector2 radii, float fromDegrees, float toDegrees, int steps);
/// The factor of the radius, at an angle, that gives a round thing so many ribs.
float Rib(int ribs, float depth, float degrees);
/// Positive for an anticlockwise outline.
float SignedArea(std::span<const Vector2> outline);

/// A curve through the points, with so many pieces between each two. A closed one ends on its first point.
template <class Point>
std::vector<Point> Spline(const std::vector<Point>& points, int pieces, bool closed) {
    const int count = static_cast<int>(points.size());
    const auto at = [&](int i) { return points.at(closed ? (i + count) % count : Clamp(i, 0, count - 1)); };
    const int spans = closed ? count : count - 1;
    std::vector<Point> curve;
    for (int i = 0; i < spans; ++i) {
        const Point from = at(i), to = at(i + 1);
        // Slopes follow the length of the span, so that a short one beside a long one does not loop.
        const float length = Distance(from, to);
        const Point leaving = Normalized(Normalized(from - at(i - 1)) + Normalized(to - from)) * length;
        const Point arriving = Normalized(Normalized(to - from) + Normalized(at(i + 2) - to)) * length;
        for (int piece = 0; piece < pieces; ++piece) {
            const float t = static_cast<float>(piece) / pieces;
            curve.push_back(Lerp(from, to, SmoothStep(t)) + (leaving * (1 - t) - arriving * t) * t * (1 - t));
        }
    }
    curve.push_back(at(spans));
    return curve;
}

}

}
