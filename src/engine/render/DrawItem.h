#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vessen::inline engine {

/// One run of triangles with all that says how to draw it. Its pointers hold for one picture.
struct DrawItem {
    /// Its place among translucent items.
    struct Depth {
        int SortingOrder = 0;
        float Nearness = 0.0f;  ///< the negative of its distance
        uint64_t Anchor = 0;
        int OrderInAnchor = 0;
        uint64_t Renderer = 0;
        size_t Slot = 0;

        auto operator<=>(const Depth&) const = default;
    };

    const Mesh* Shape = nullptr;
    MeshData::Slot Range;
    const Material* Surface = nullptr;
    Matrix4 ToWorld;
    /// The slot's and the renderer's; either may be null.
    std::array<const PropertyBlock*, 2> Blocks{};
    const Texture* Lightmap = nullptr;
    Vector4 LightmapScaleOffset{1, 1, 0, 0};
    /// In the world: where probes light it.
    Vector3 Center;
    float Blend = 0.0f;
    /// Its mesh is a static batch.
    bool Merged = false;
    int Queue = Material::OpaqueQueue;
    Depth Order;

    bool IsMirrored() const { return glm::determinant(glm::mat3(ToWorld)) < 0.0f; }
};

}
