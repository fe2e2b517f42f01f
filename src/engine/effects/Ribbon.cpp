/*
 * Turns a list of points into a band of triangles that faces the viewer. BuildRibbon measures the
 * whole length first, then walks the points again and places a pair of vertices at each, with
 * width, colour and u taken from the share of the length travelled.
 */
#include "engine/effects/Ribbon.h"

#include "engine/assets/Assets.h"

namespace vessen::inline engine {

void Ribbon::Describe(TypeInfo<Ribbon>& type) {
    type.Extends<Renderer>()
        .Field("StartWidth", &Ribbon::StartWidth)
        .Field("EndWidth", &Ribbon::EndWidth)
        .Field("StartColor", &Ribbon::StartColor)
        .Field("EndColor", &Ribbon::EndColor);
}

void Ribbon::Shift(const Vector3& offset) {
    for (Vector3& position : positions)
        position += offset;
    MarkDirty();
}

void Ribbon::BuildRibbon(MeshData& mesh, const Matrix4& toWorld) const {
    const auto count = static_cast<int>(positions.size());
    // Clamping lets an end point stand in for the neighbour it lacks, which adds no length and no
    // direction.
    const auto point = [&](int index) { return MultiplyPoint(toWorld, positions[Clamp(index, 0, count - 1)]); };
    float length = 0.0f;
    for (int index = 1; index < count; ++index)
        length += Distance(point(index - 1), point(index));
    // No points, a single one, or several in one place have no length to divide by and draw
    // nothing.
    if (length <= 0.0f)
        return;

    float travelled = 0.0f;
    // Kept from point to point: it serves where a point has no side, and a new side that opposes
    // it is negated so that the band does not twist.
    Vector3 side;
    for (int index = 0; index < count; ++index) {
        const Vector3 here = point(index), before = point(index - 1);
        // The sum of both directions points along the middle of the bend, so neighbouring
        // stretches share one edge.
        const Vector3 along = Normalized(here - before) + Normalized(point(index + 1) - here);
        // A repeated point, or a stretch seen end on, has no side of its own.
        if (const Vector3 facing = Normalized(Cross(along, Viewer() - here)); facing != Vector3())
            side = Dot(facing, side) < 0.0f ? -facing : facing;
        travelled += Distance(before, here);
        const float share = travelled / length;
        for (const float across : {0.0f, 1.0f}) {
            mesh.Positions.push_back(here + side * (Lerp(StartWidth, EndWidth, share) * (across - 0.5f)));
            mesh.Uvs.emplace_back(share, across);
            mesh.Colors.push_back(Lerp(StartColor, EndColor, share));
        }
        // Each point has two vertices, so index 1 joins 0, 1, 3 and 0, 3, 2. This counts from 0
        // and needs a mesh that starts empty.
        if (index > 0)
            for (const int corner : {-2, -1, 1, -2, 1, 0})
                mesh.Indices.push_back(index * 2 + corner);
    }
}

Ref<Material> Ribbon::DefaultMaterial() const {
    return Assets::Load<Material>("Assets/Effects/Materials/Line");
}

}
