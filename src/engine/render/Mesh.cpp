#include "engine/render/Mesh.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Mesh);

const MeshData& Mesh::Data() const {
    if (!data)
        data = Build();
    return *data;
}

const Bounds& Mesh::LocalBounds() const {
    if (!bounds) {
        const std::vector<Vector3>& positions = Data().Positions;
        Vector3 min = positions.empty() ? Vector3() : positions.front(), max = min;
        for (const Vector3& position : positions) {
            min = Min(min, position);
            max = Max(max, position);
        }
        bounds = Bounds::FromMinMax(min, max);
    }
    return *bounds;
}

MeshData& Mesh::Refill() {
    MeshData& d = data ? *data : data.emplace();
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    clear(d.Positions, d.Normals, d.Uvs, d.LightmapUvs, d.Colors, d.BlendPositions, d.BlendNormals, d.Indices, d.Slots);
    bounds.reset();
    ++version;
    return d;
}

void Mesh::SetData(MeshData value) {
    data = std::move(value);
    bounds.reset();
    ++version;
}

}
