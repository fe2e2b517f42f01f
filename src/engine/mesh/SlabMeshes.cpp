/*
 * Builds flat-sided forms from the walls, faces and grids of Surfaces, each Form filling an empty
 * mesh piece by piece. Outlines have to run counterclockwise, with +X right and +Y up, for walls
 * to face out and bevels to lean in; AddSlab reverses one that does not. The pieces of a gear
 * overlap instead of sharing vertices.
 */
#include "engine/mesh/SlabMeshes.h"

#include "engine/mesh/Surfaces.h"

namespace vessen::inline engine {
namespace {

void AddSlab(MeshData& mesh, Surfaces::Outline outline, float depth, float bevel) {
    if (Surfaces::SignedArea(outline) < 0)
        std::ranges::reverse(outline);
    // The limit leaves at least a tenth of the depth as straight wall between the bevels. The
    // faces take the inset outline that comes back, so they meet the ends of the walls.
    Surfaces::Outline face = Surfaces::AddWalls(mesh, outline, depth, std::min(bevel, depth * 0.45f));
    Surfaces::AddFace(mesh, face, [&](Vector2 point) { return Vector3(point, -depth / 2); });
    std::ranges::reverse(face);
    Surfaces::AddFace(mesh, face, [&](Vector2 point) { return Vector3(point, depth / 2); });
}

Vector2 Polar(float radius, float turns) {
    return radius * Vector2(std::cos(2 * Pi * turns), std::sin(2 * Pi * turns));
}

/// A flat ring between two outlines of as many points.
void AddRing(MeshData& mesh, const Surfaces::Outline& outer, const Surfaces::Outline& inner, float z) {
    const size_t first = mesh.Positions.size(), count = outer.size();
    Surfaces::AddGrid(mesh, static_cast<int>(count), 1, [&](int column, int row) {
        // Which outline comes first decides the side: outer first faces -Z, inner first +Z. The
        // modulo closes the loop.
        return Vector3(((row == 0) == (z < 0) ? outer : inner)[column % count], z);
    });
    // Replaces the unrolled strip of AddGrid by a flat mapping, as AddFace has it.
    for (size_t i = first; i < mesh.Positions.size(); ++i)
        mesh.Uvs[i] = mesh.Positions[i];
}

}

VESSEN_REGISTER(QuadMesh);
VESSEN_REGISTER(BoxMesh);
VESSEN_REGISTER(ExtrudedMesh);
VESSEN_REGISTER(GearMesh);

void QuadMesh::Describe(TypeInfo<QuadMesh>& type) {
    type.Extends<ParametricMesh>().Field("Size", &QuadMesh::Size);
}

MeshData QuadMesh::Form() const {
    MeshData mesh;
    Surfaces::AddGrid(mesh, 1, 1,
                      [&](int column, int row) { return Vector3((Vector2(column, row) - 0.5f) * Size, 0); });
    return mesh;
}

void BoxMesh::Describe(TypeInfo<BoxMesh>& type) {
    type.Extends<ParametricMesh>().Field("Size", &BoxMesh::Size).Field("Bevel", &BoxMesh::Bevel);
}

MeshData BoxMesh::Form() const {
    // Just under half of each side, so that core stays above zero and the clamp further down has a
    // range.
    const float bevel = std::min({Bevel, Size.x * 0.499f, Size.y * 0.499f, Size.z * 0.499f});
    const Vector3 half = Size / 2.0f, core = half - bevel;
    // Each face carries half of the rounding at its edges: in one step, or in two where that would show.
    const std::vector<float> insets = bevel <= 0      ? std::vector{0.0f}
                                      : bevel < 0.03f ? std::vector{0.0f, bevel}
                                                      : std::vector{0.0f, bevel * 0.586f, bevel};
    // The insets are mirrored to the far side, so three make 6 points and 5 cells. The 0.586
    // leaves 0.414 of the bevel, the tangent of 22.5 degrees, which halves the face's 45 degrees
    // of rounding.
    const int last = static_cast<int>(insets.size()) * 2 - 1;
    const auto along = [&](const Vector3& axis, int i) {
        return i * 2 < last ? axis * (insets[i] - half) : axis * (half - insets[last - i]);
    };

    MeshData mesh;
    for (const Vector3& normal : {Axis::Right, Axis::Left, Axis::Up, Axis::Down, Axis::Forward, Axis::Back}) {
        // V, and so the grain of wood, follows the face's longer side.
        Vector3 up(normal.z, normal.x, normal.y);
        if (const Vector3 other = Cross(normal, up); Length(other * Size) > Length(up * Size))
            up = other;
        // Up crossed with this gives the normal again, so the grid faces outward.
        const Vector3 right = Cross(normal, up);
        const size_t first = mesh.Positions.size();
        Surfaces::AddGrid(mesh, last, last,
                          [&](int column, int row) { return normal * half + along(right, column) + along(up, row); });
        // Pulls the flat grid onto the rounding. On a 1 m box with bevel 0.1, the point (0.5, 0.5,
        // 0.4) is nearest to (0.4, 0.4, 0.4) and moves to about (0.471, 0.471, 0.4). Neighbouring
        // faces get the same normals there, so no crease shows. Without a bevel the difference is
        // zero and gives no direction.
        for (size_t i = first; bevel > 0 && i < mesh.Positions.size(); ++i) {
            const Vector3 nearest = glm::clamp(mesh.Positions[i], -core, core);
            mesh.Normals[i] = Normalized(mesh.Positions[i] - nearest);
            mesh.Positions[i] = nearest + mesh.Normals[i] * bevel;
        }
    }
    return mesh;
}

void ExtrudedMesh::Describe(TypeInfo<ExtrudedMesh>& type) {
    type.Extends<ParametricMesh>().Field("Outline", &ExtrudedMesh::Outline).Field("Depth", &ExtrudedMesh::Depth);
    type.Field("Bevel", &ExtrudedMesh::Bevel).Field("Smooth", &ExtrudedMesh::Smooth);
}

// The base call comes last because it may already build the form from these fields.
void ExtrudedMesh::OnLoaded() {
    RequireAtLeast("Outline", std::ssize(Outline), 3);
    RequireAtLeast("Smooth", Smooth, 1);
    ParametricMesh::OnLoaded();
}

MeshData ExtrudedMesh::Form() const {
    Surfaces::Outline outline = Surfaces::Spline(Outline, Smooth, true);
    // Walls and faces join the last point to the first themselves, so a repeated first point would
    // only add a side of no length.
    outline.pop_back();
    MeshData mesh;
    AddSlab(mesh, std::move(outline), Depth, Bevel);
    return mesh;
}

void GearMesh::Describe(TypeInfo<GearMesh>& type) {
    type.Extends<ParametricMesh>().Field("Radius", &GearMesh::Radius).Field("Teeth", &GearMesh::Teeth);
    type.Field("Depth", &GearMesh::Depth).Field("Spokes", &GearMesh::Spokes);
}

void GearMesh::OnLoaded() {
    RequireAtLeast("Teeth", Teeth, 5);
    ParametricMesh::OnLoaded();
}

MeshData GearMesh::Form() const {
    // With radius 0.5 and 16 teeth, tooth is 0.053: roots lie at 0.447, tips at 0.553 and the
    // rim's inner edge at 0.358. At Radius a tooth fills 0.45 of its pitch, which leaves some
    // play.
    const float tooth = 1.7f * Radius / Teeth, rim = (Radius - tooth) * 0.8f, hub = Radius * 0.2f;
    Surfaces::Outline outer, inner;
    for (int i = 0; i < Teeth; ++i)
        for (const Vector2& corner : {Vector2(-0.3f, -1), Vector2(-0.15f, 1), Vector2(0.15f, 1), Vector2(0.3f, -1)}) {
            outer.push_back(Polar(Radius + corner.y * tooth, (i + corner.x) / Teeth));
            inner.push_back(Polar(Spokes > 0 ? rim : 0, (i + corner.x) / Teeth));
        }

    MeshData mesh;
    Surfaces::AddWalls(mesh, outer, Depth, 0);
    AddRing(mesh, outer, inner, -Depth / 2);
    AddRing(mesh, outer, inner, Depth / 2);
    // Reversed, so that the wall faces into the hole.
    if (Spokes > 0)
        Surfaces::AddWalls(mesh, {inner.rbegin(), inner.rend()}, Depth, 0);
    for (int i = 0; i < Spokes; ++i) {
        const float turns = static_cast<float>(i) / Spokes;
        // Starts within the hub and ends within the rim, so that no gap shows.
        const Vector2 root = Polar(hub * 0.7f, turns), tip = Polar(rim * 1.03f, turns);
        const Vector2 side = Polar(hub * 0.45f, turns + 0.25f);
        AddSlab(mesh, {root - side, tip - side * 0.6f, tip + side * 0.6f, root + side}, Depth * 0.6f, 0);
    }
    // Twelve points 30 degrees apart, ending one step before the first. That is below the crease
    // angle, so the side is shaded round.
    AddSlab(mesh, Surfaces::Arc({}, Vector2(hub), 0, 330, 11), Depth * 1.5f, std::min(Depth, hub) * 0.2f);
    return mesh;
}

}
