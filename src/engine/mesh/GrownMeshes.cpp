/*
 * Builds tube and leaf meshes from a few parameters. OnLoaded checks the minimums that Form
 * divides by and indexes with, so they must hold before Form runs. A tube smooths its path, gives
 * each point a frame and places a ring of vertices in it; a leaf bends a rib and spreads two
 * halves from it.
 */
#include "engine/mesh/GrownMeshes.h"

#include "engine/mesh/Surfaces.h"

namespace vessen::inline engine {
namespace {

/// A rotation for each point, looking along the path and rolling as little as it can.
std::vector<Quaternion> FramesAlong(const std::vector<Vector3>& path, bool closed) {
    // Needs at least two points. A closed path must end on its first point, so the neighbours
    // across the seam are last - 1 and 1.
    const size_t last = path.size() - 1;
    std::vector<Quaternion> frames;
    Quaternion frame;
    for (size_t i = 0; i <= last; ++i) {
        const Vector3 before = path[i > 0 ? i - 1 : closed ? last - 1 : 0];
        const Vector3 after = path[i < last ? i + 1 : closed ? 1 : last];
        // The sum of both unit directions halves the corner. At an open end one of them is zero
        // and the other decides.
        const Vector3 heading = Normalized(path[i] - before) + Normalized(after - path[i]);
        // Each frame is the previous one turned by the least amount, which keeps the tube from
        // twisting at bends.
        frames.push_back(frame = FromToRotation(frame * Axis::Forward, heading) * frame);
    }
    if (closed) {
        // Back at the start the frame may be rolled against the first one. The gap is spread
        // evenly: with 90 degrees over 8 pieces, frame 4 gets 45.
        const float gap = SignedAngle(frame * Axis::Up, frames[0] * Axis::Up, frame * Axis::Forward);
        for (size_t i = 0; i <= last; ++i)
            frames[i] *= AngleAxis(gap * i / last, Axis::Forward);
    }
    return frames;
}

}

VESSEN_REGISTER(TubeMesh);
VESSEN_REGISTER(LeafMesh);

void TubeMesh::Describe(TypeInfo<TubeMesh>& type) {
    type.Extends<ParametricMesh>().Field("Path", &TubeMesh::Path).Field("Radius", &TubeMesh::Radius);
    type.Field("Taper", &TubeMesh::Taper).Field("Sides", &TubeMesh::Sides).Field("Smooth", &TubeMesh::Smooth);
    type.Field("Closed", &TubeMesh::Closed).Field("Lobes", &TubeMesh::Lobes);
    type.Field("LobeDepth", &TubeMesh::LobeDepth).Field("Twist", &TubeMesh::Twist);
}

void TubeMesh::OnLoaded() {
    RequireAtLeast("Path", std::ssize(Path), 2);
    RequireAtLeast("Taper", std::ssize(Taper), 1);
    RequireAtLeast("Sides", Sides, 3);
    RequireAtLeast("Smooth", Smooth, 1);
    ParametricMesh::OnLoaded();
}

float TubeMesh::RadiusAt(float share) const {
    // With a Taper of 1, 0.5, 0, a share of 0.25 lands at 0.5, halfway between the first two: 0.75
    // of the radius. At share 1 the min below stops the index running past the end.
    const float place = share * (Taper.size() - 1);
    const auto index = static_cast<size_t>(place);
    return Radius * Lerp(Taper[index], Taper[std::min(index + 1, Taper.size() - 1)], place - index);
}

MeshData TubeMesh::Form() const {
    // Nothing varies other than linearly between the two ends, so one piece is enough.
    const bool straight = Path.size() == 2 && Taper.size() <= 2 && Twist == 0 && Roughen.x == 0;
    const std::vector<Vector3> path = Surfaces::Spline(Path, straight ? 1 : Smooth, Closed);
    const std::vector<Quaternion> frames = FramesAlong(path, Closed);
    const int rows = static_cast<int>(path.size()) - 1;
    const auto section = [&](int column, int row) {
        // The modulo puts the seam column back at 0 degrees, so it meets the first exactly. Lobes
        // use the angle before the twist and so wind along with it.
        const float share = static_cast<float>(row) / rows, degrees = 360.0f * (column % Sides) / Sides;
        const float angle = (degrees + Twist * share) * DegToRad;
        return Vector2(std::sin(angle), std::cos(angle)) * RadiusAt(share) * Surfaces::Rib(Lobes, LobeDepth, degrees);
    };
    const auto place = [&](Vector2 point, int row) { return path[row] + frames[row] * Vector3(point, 0); };

    MeshData mesh;
    Surfaces::AddGrid(mesh, Sides, rows, [&](int column, int row) { return place(section(column, row), row); });
    // Open ends get a cap unless they taper to a point; row > 0 turns into a share of 0 or 1.
    for (const int row : {0, rows})
        if (!Closed && RadiusAt(row > 0) > 0) {
            Surfaces::Outline cap;
            // The first cap faces back along the path, so its outline runs the other way round.
            for (int column = 0; column < Sides; ++column)
                cap.push_back(section(row == 0 ? Sides - column : column, row));
            Surfaces::AddFace(mesh, cap, [&](Vector2 point) { return place(point, row); });
        }
    return mesh;
}

void LeafMesh::Describe(TypeInfo<LeafMesh>& type) {
    type.Extends<ParametricMesh>().Field("Length", &LeafMesh::Length).Field("Width", &LeafMesh::Width);
    type.Field("Curl", &LeafMesh::Curl).Field("Fold", &LeafMesh::Fold).Field("Segments", &LeafMesh::Segments);
    type.Field("Underside", &LeafMesh::Underside);
}

void LeafMesh::OnLoaded() {
    // With one segment both rows would lie at the leaf's ends, where the width is zero.
    RequireAtLeast("Segments", Segments, 2);
    ParametricMesh::OnLoaded();
}

MeshData LeafMesh::Form() const {
    const auto droop = [&](float row) { return AngleAxis(Curl * row / Segments, Axis::Right); };
    std::vector<Vector3> rib{Vector3()};
    // Each piece takes the angle at its middle, so the rib bends evenly and keeps its full Length.
    for (int row = 0; row < Segments; ++row)
        rib.push_back(rib.back() + droop(row + 0.5f) * Axis::Forward * (Length / Segments));
    const auto point = [&](int across, int row) {
        // Widest a little before the middle.
        const float reach = Width / 2 * std::sin(Pi * std::pow(static_cast<float>(row) / Segments, 0.8f));
        // One unit long at either edge, so folding doesn't change the width measured along the
        // blade; zero on the rib.
        const Vector3 wing(across * std::cos(Fold * DegToRad), std::abs(across) * std::sin(Fold * DegToRad), 0);
        return rib[row] + droop(row) * wing * reach;
    };

    MeshData mesh;
    // The uv loop below counts on three vertices a row, row by row: with 4 segments, vertex 16 is
    // row 5 % 5 = 0 of the underside, which mirrors the columns to face down.
    Surfaces::AddGrid(mesh, 2, Segments, [&](int column, int row) { return point(column - 1, row); });
    if (Underside)
        Surfaces::AddGrid(mesh, 2, Segments, [&](int column, int row) { return point(1 - column, row); });
    // Shaders draw the rib where u is zero.
    for (size_t i = 0; i < mesh.Uvs.size(); ++i)
        mesh.Uvs[i] = {mesh.Positions[i].x, Length * (i / 3 % (Segments + 1)) / Segments};
    // Shaders draw the midrib where u is 0.
    const float middle = mesh.Uvs.at(1).x;
    for (Vector2& uv : mesh.Uvs)
        uv.x -= middle;
    return mesh;
}

}
