/*
 * Appends a flat rectangle to a mesh as four vertices and two triangles that share a diagonal.
 */
#include "engine/effects/EffectMesh.h"

namespace vessen::inline engine {

void AddQuad(MeshData& mesh, const Vector3& center, const Vector3& right, const Vector3& up, const Color& color,
             const Rect& uv) {
    // Indices count from the vertices already there, so that many quads can share one mesh.
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        mesh.Positions.push_back(center + right * (corner.x * 2 - 1) + up * (corner.y * 2 - 1));
        mesh.Uvs.push_back(uv.Min() + uv.Size() * corner);
        mesh.Colors.push_back(color);
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
        mesh.Indices.push_back(first + corner);
}

}
