/*
 * Appends sheets of triangles to a mesh, with normals and with UVs in metres. AddGrid is the base:
 * AddLathe and AddWalls split their line at sharp corners and make one grid for each smooth run,
 * so a crease has separate vertices on its two sides. AddFace fills flat outlines by cutting off
 * ears. Positions, Normals and Uvs must be equally long on entry, since new entries are matched by
 * place in the arrays.
 */
#include "engine/mesh/Surfaces.h"

#include <numeric>

namespace vessen::inline engine {
namespace {

using Surfaces::Outline;

constexpr float SamePlace = 1e-5f;  ///< m
constexpr float CreaseAngle = 42;   ///< degrees; a sharper corner stays sharp

// Twice the triangle's area, above zero when it runs counterclockwise: (0, 0), (1, 0), (0, 1)
// gives 1.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Leaves out the slivers that a pole or a tip gives.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const std::array<uint32_t, 3> corners{a, b, c};
    std::array<Vector3, 3> edges;
    for (int i = 0; i < 3; ++i)
        edges[i] = mesh.Positions[corners[(i + 1) % 3]] - mesh.Positions[corners[i]];
    if (std::ranges::any_of(edges, [](const Vector3& edge) { return Length(edge) < SamePlace; }))
        return;
    const Vector3 normal = Normalized(Cross(Normalized(edges[0]), Normalized(edges[1])));
    for (int i = 0; i < 3; ++i) {
        // Weighting by the corner's angle makes the sum independent of how a flat part is cut: two
        // corners of 45 degrees count as much as one of 90.
        mesh.Normals[corners[i]] += normal * Angle(edges[i], -edges[(i + 2) % 3]);
        mesh.Indices.push_back(corners[i]);
    }
}

/// Gives the vertices of a rim that lie in one place, at a seam or a pole, one normal.
void WeldNormals(MeshData& mesh, const std::vector<uint32_t>& rim) {
    std::vector<Vector3> sums(rim.size());
    for (size_t i = 0; i < rim.size(); ++i)
        for (const uint32_t other : rim)
            if (LengthSquared(mesh.Positions[rim[i]] - mesh.Positions[other]) < SamePlace * SamePlace)
                sums[i] += mesh.Normals[other];
    // Written back only when all sums are made, or a normal already replaced would be counted
    // again.
    for (size_t i = 0; i < rim.size(); ++i)
        mesh.Normals[rim[i]] = sums[i];
}

/// The stretches between sharp corners, as their first and last index.
std::vector<std::pair<int, int>> SmoothRuns(const Outline& line) {
    std::vector<std::pair<int, int>> runs;
    const int last = static_cast<int>(line.size()) - 1;
    // A sharp corner ends one run and starts the next. An octagon, turning by 45 degrees, splits
    // at its corners; a twelve-sided outline, turning by 30, does not. The test for the last point
    // comes first because nothing follows it.
    for (int start = 0, i = 1; i <= last; ++i)
        if (i == last || Angle(Vector3(line[i] - line[i - 1], 0), Vector3(line[i + 1] - line[i], 0)) > CreaseAngle)
            runs.emplace_back(std::exchange(start, i), i);
    return runs;
}

/// A broad top or bottom, which is better mapped from above than unrolled.
bool IsLid(std::span<const Vector2> run) {
    // Each step must go further across than up or down, and all the same way. With a largest
    // radius of 0.5, a run 0.2 wide passes and one 0.1 wide does not.
    const float width = run.back().x - run.front().x;
    for (size_t i = 1; i < run.size(); ++i)
        if (const Vector2 step = run[i] - run[i - 1]; step.x * Sign(width) <= std::abs(step.y))
            return false;
    return std::abs(width) > 0.3f * std::max(run.front().x, run.back().x);
}

bool IsEar(std::span<const Vector2> outline, const std::vector<uint32_t>& ring, Vector2 a, Vector2 b, Vector2 c) {
    // The corner must turn left, and no other ring point may lie in its triangle or on the border.
    // Points that coincide with a corner are passed over, or a doubled point would block the cut.
    return Turn(a, b, c) > 0 && std::ranges::none_of(ring, [&](uint32_t i) {
               const Vector2 p = outline[i];
               return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
           });
}

}

void Surfaces::AddGrid(MeshData& mesh, int columns, int rows, const std::function<Vector3(int, int)>& point) {
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    const auto index = [&](int column, int row) { return first + row * (columns + 1) + column; };
    std::vector<float> widths(columns + 1), heights(rows + 1);
    std::vector<uint32_t> rim;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            const Vector3 position = mesh.Positions.emplace_back(point(column, row));
            // A column is as wide as its widest row, while a row is as high as its average. On a
            // cone the base therefore sets U, and the tip does not narrow it.
            if (column > 0)
                widths[column] = std::max(widths[column], Distance(position, mesh.Positions[index(column - 1, row)]));
            if (row > 0)
                heights[row] += Distance(position, mesh.Positions[index(column, row - 1)]) / (columns + 1);
            if (row == 0 || row == rows || column == 0 || column == columns)
                rim.push_back(index(column, row));
        }
    std::partial_sum(widths.begin(), widths.end(), widths.begin());
    std::partial_sum(heights.begin(), heights.end(), heights.begin());
    for (const float v : heights)
        for (const float u : widths)
            mesh.Uvs.emplace_back(u, v);

    mesh.Normals.resize(mesh.Positions.size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Both triangles face along the row direction crossed with the column direction:
            // columns to +X and rows to +Y face -Z.
            AddTriangle(mesh, index(column, row), index(column, row + 1), index(column + 1, row + 1));
            AddTriangle(mesh, index(column, row), index(column + 1, row + 1), index(column + 1, row));
        }
    // Has to precede the normalising, while the sums still carry their angles.
    WeldNormals(mesh, rim);
    for (size_t i = first; i < mesh.Normals.size(); ++i)
        mesh.Normals[i] = Normalized(mesh.Normals[i]);
}

void Surfaces::AddFace(MeshData& mesh, std::span<const Vector2> outline, const std::function<Vector3(Vector2)>& place) {
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    const float side = Sign(SignedArea(outline));
    // One normal serves all points, taken from where place puts the axes, so place must keep the
    // outline flat.
    const Vector3 origin = place({0, 0});
    for (const Vector2& point : outline) {
        mesh.Positions.push_back(place(point));
        mesh.Normals.push_back(Normalized(Cross(place({0, 1}) - origin, place({1, 0}) - origin)) * side);
        mesh.Uvs.push_back(point);
    }

    std::vector<uint32_t> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    if (side < 0)
        std::ranges::reverse(ring);
    // Each cut removes one corner, so n points give n - 2 triangles. A full round without an ear
    // ends the loop, which could otherwise run forever on an outline that crosses itself.
    for (size_t at = 0, misses = 0; ring.size() >= 3 && misses < ring.size(); at = (at + 1) % ring.size()) {
        const uint32_t a = ring[(at + ring.size() - 1) % ring.size()], b = ring[at], c = ring[(at + 1) % ring.size()];
        if (!IsEar(outline, ring, outline[a], outline[b], outline[c])) {
            ++misses;
            continue;
        }
        // The ring is counterclockwise by now, so side picks the winding that agrees with the
        // normal.
        mesh.Indices.insert(mesh.Indices.end(), {first + b, first + (side > 0 ? a : c), first + (side > 0 ? c : a)});
        ring.erase(ring.begin() + at);
        misses = 0;
    }
}

void Surfaces::AddLathe(MeshData& mesh, const Outline& profile, int sides, Vector2 arc,
                        const std::function<float(float)>& swell) {
    const auto place = [&](Vector2 point, float degrees) {
        // Wrapping makes 360 degrees the same angle as 0, so the first and last columns of a full
        // turn coincide and weld.
        const float radius = point.x * swell(degrees), angle = Repeat(degrees, 360) * DegToRad;
        return Vector3(radius * std::sin(angle), point.y, radius * std::cos(angle));
    };
    for (const auto& [from, to] : SmoothRuns(profile)) {
        const std::span run(profile.begin() + from, profile.begin() + to + 1);
        const size_t first = mesh.Positions.size();
        AddGrid(mesh, sides, to - from, [&](int column, int row) {
            // Runs from the arc's end back to its start, which makes a rising profile face
            // outward.
            return place(run[row], Lerp(arc.y, arc.x, static_cast<float>(column) / sides));
        });
        if (IsLid(run))
            for (size_t i = first; i < mesh.Positions.size(); ++i)
                mesh.Uvs[i] = {mesh.Positions[i].x, mesh.Positions[i].z};
    }

    const bool loops = Distance(profile.front(), profile.back()) < SamePlace;
    // Only a closed section gets end faces: one that loops, or one with both ends on the axis.
    if (arc.y - arc.x < 360 && (loops || std::max(profile.front().x, profile.back().x) < SamePlace)) {
        Outline section(profile.begin(), profile.end() - (loops ? 1 : 0));
        AddFace(mesh, section, [&](Vector2 point) { return place(point, arc.y); });
        std::ranges::reverse(section);
        AddFace(mesh, section, [&](Vector2 point) { return place(point, arc.x); });
    }
}

Outline Surfaces::AddWalls(MeshData& mesh, const Outline& outline, float depth, float bevel) {
    const size_t count = outline.size();
    Outline inset, loop = outline;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 in = Normalized(outline[i] - outline[(i + count - 1) % count]);
        const Vector2 out = Normalized(outline[(i + 1) % count] - outline[i]);
        // At a right angle this is as long as (1, 1), which shifts both sides by bevel; straight
        // on, its length is 1. The 0.3 keeps a sharp tip from shooting far inward.
        const Vector2 mitre = (in + out) / std::max(1 + glm::dot(in, out), 0.3f);
        inset.push_back(outline[i] + Vector2(-mitre.y, mitre.x) * bevel);
    }
    loop.push_back(loop.front());
    const int rows = bevel > 0 ? 3 : 1;
    for (const auto& [from, to] : SmoothRuns(loop))
        AddGrid(mesh, to - from, rows, [&, start = from](int column, int row) {
            const bool edge = row == 0 || row == rows;
            // With depth 0.1 and bevel 0.02 the rows lie at 0.05, 0.03, -0.03 and -0.05, the first
            // and last on the inset outline.
            const float z = depth / 2 - (edge ? 0 : bevel);
            return Vector3((edge ? inset : outline)[(start + column) % count], row * 2 < rows ? z : -z);
        });
    return inset;
}

Outline Surfaces::Arc(Vector2 center, Vector2 radii, float fromDegrees, float toDegrees, int steps) {
    Outline points;
    // Includes both ends, so a full circle repeats its first point. There must be at least one
    // step.
    for (int i = 0; i <= steps; ++i) {
        const float angle = Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps) * DegToRad;
        points.push_back(center + radii * Vector2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

float Surfaces::Rib(int ribs, float depth, float degrees) {
    // Is 1 on a rib and 1 - depth between two: with 8 ribs it is lowest at 22.5 degrees and back
    // to 1 at 45.
    return 1 - depth * (1 - std::abs(std::cos(degrees * DegToRad * ribs / 2)));
}

float Surfaces::SignedArea(std::span<const Vector2> outline) {
    float twice = 0;
    // Sums triangles from the origin, whose parts outside the outline cancel. Counterclockwise
    // comes out positive.
    for (size_t i = 0; i < outline.size(); ++i)
        twice += Turn({}, outline[i], outline[(i + 1) % outline.size()]);
    return twice / 2;
}

}
