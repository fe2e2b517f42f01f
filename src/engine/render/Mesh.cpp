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

void Mesh::SetData(MeshData value) {
    data = std::move(value);
    bounds.reset();
    ++version;
}

}
