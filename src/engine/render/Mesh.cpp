/*
 * Builds a mesh's triangles, bounds and coarser copies when first asked and keeps them. SetData
 * and Refill drop what was derived from the old data and raise the version.
 */
#include "engine/render/Mesh.h"

#include "engine/render/MeshSimplifier.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Mesh);

const MeshData& Mesh::Data() const {
    if (!data) {
        const FrameProfile::Scope timed("BuildMesh");
        data = Build();
    }
    return *data;
}

const Bounds& Mesh::LocalBounds() const {
    if (!bounds) {
        const std::vector<Vector3>& positions = Data().Positions;
        // A mesh without positions gets empty bounds at the origin.
        Vector3 min = positions.empty() ? Vector3() : positions.front(), max = min;
        for (const Vector3& position : positions) {
            min = Min(min, position);
            max = Max(max, position);
        }
        bounds = Bounds::FromMinMax(min, max);
    }
    return *bounds;
}

const Mesh::Simplification& Mesh::Simplified(float relativeError) const {
    // Matched exactly, so callers should ask with the same few constants; each new value makes and
    // keeps another copy.
    const auto made = std::ranges::find(simplifications, relativeError, &Simplification::RelativeError);
    if (made != simplifications.end())
        return *made;
    SimplifiedMesh copy = Simplify(Data(), relativeError);
    auto shape = std::make_unique<Mesh>();
    shape->SetData(std::move(copy.Data));
    // Shape lives on the heap, so a pointer to it survives the list's growth. The returned
    // reference holds only until another copy is added.
    return simplifications.emplace_back(relativeError, copy.Error, std::move(shape));
}

MeshData& Mesh::Refill() {
    MeshData& d = data ? *data : data.emplace();
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    clear(d.Positions, d.Normals, d.Uvs, d.LightmapUvs, d.Colors, d.BlendPositions, d.BlendNormals, d.Indices, d.Slots);
    bounds.reset();
    simplifications.clear();
    ++version;
    return d;
}

// The version stays, as the shape has not changed. The next Data() call goes through Build again.
void Mesh::ReleaseData() const {
    data.reset();
    bounds.reset();
}

void Mesh::SetData(MeshData value) {
    data = std::move(value);
    bounds.reset();
    simplifications.clear();
    ++version;
}

}
