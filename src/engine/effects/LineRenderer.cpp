/*
 * Keeps the points of a line and marks the mesh dirty when they change, so that the ribbon is
 * built again from them.
 */
#include "engine/effects/LineRenderer.h"

namespace vessen::inline engine {

VESSEN_REGISTER(LineRenderer);

void LineRenderer::Describe(TypeInfo<LineRenderer>& type) {
    type.Extends<Ribbon>()
        .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
        .Field("Positions", &LineRenderer::positions);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line.
    positions.resize(std::max(count, 0));
    MarkDirty();
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // An index out of range throws here, before anything has changed.
    positions.at(index) = position;
    MarkDirty();
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    // A line that grows a point at a time would otherwise take a new block for each.
    if (points.size() > positions.capacity())
        positions.reserve(std::max(points.size(), 2 * positions.capacity()));
    positions.assign(points.begin(), points.end());
    MarkDirty();
}

void LineRenderer::BuildMesh(MeshData& mesh) {
    // World points need no conversion, so they get the identity matrix.
    BuildRibbon(mesh, UseWorldSpace ? Matrix4() : GetTransform().LocalToWorld());
}

}
