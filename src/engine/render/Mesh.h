#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline engine {

/// Triangles whose front is the side from which they wind clockwise. Every list but Positions may be empty.
struct MeshData {
    /// A run of Indices that is drawn with one of the renderer's materials.
    struct Slot {
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0;
    };

    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    /// Inside 0..1, no two triangles overlapping.
    std::vector<Vector2> LightmapUvs;
    /// The texels that LightmapUvs were laid out for. With fewer, neighbouring patches bleed into each other.
    glm::ivec2 LightmapSize;
    std::vector<Color> Colors;
    /// The one blend shape: what a weight of 1 adds to each position and normal.
    std::vector<Vector3> BlendPositions, BlendNormals;
    std::vector<uint32_t> Indices;
    /// None means one slot of all the indices.
    std::vector<Slot> Slots;

    /// All the indices, as one run.
    Slot Whole() const { return {0, static_cast<uint32_t>(Indices.size())}; }
    /// The run of that slot, or of all the indices for a mesh without slots.
    Slot Range(size_t slot) const { return Slots.empty() ? Whole() : Slots.at(slot); }
};

/// A shape to draw or collide with. Its kinds build their triangles from parameters, when first asked.
class Mesh : public Asset {
public:
    /// Only the GPU reads it: its data is let go once uploaded, and Data() is empty until it is filled again.
    bool GpuOnly = false;

    const MeshData& Data() const;
    const Bounds& LocalBounds() const;
    /// For meshes made in code.
    void SetData(MeshData value);
    /// The same, emptied but with its memory kept, for a mesh that is refilled often. Fill it at once.
    MeshData& Refill();
    /// For the GPU, once it has its own copy of a mesh that is GpuOnly.
    void ReleaseData() const;
    /// Changes with the data.
    uint32_t Version() const { return version; }

    /// A copy with as few triangles as keep its surface within that share of the mesh's size, for drawing the mesh
    /// where it is small. Made on first use, and again after the data changes.
    struct Simplification {
        float RelativeError = 0.0f;
        float Error = 0.0f;  ///< how far its surface strays from the mesh's, at most, in the mesh's units
        std::unique_ptr<Mesh> Shape;
    };
    const Simplification& Simplified(float relativeError) const;

protected:
    virtual MeshData Build() const { return {}; }

private:
    mutable std::optional<MeshData> data;
    mutable std::optional<Bounds> bounds;
    mutable std::vector<Simplification> simplifications;
    uint32_t version = 0;
};

}
