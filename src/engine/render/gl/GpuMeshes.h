#pragma once

#include "engine/render/Mesh.h"

namespace vessen::inline engine {

/// What the vertex shader gets for each copy of a mesh.
struct GpuInstance {
    static constexpr int SunVisibility = 14, Blend = 15;
    /// In place of a blend weight: the mesh is a batch.
    static constexpr float Merged = -1e6f;

    /// Of the matrix from the mesh to the world.
    Vector4 Rows[3];
    /// A probe's three channels, or first the light map's scale and offset.
    Vector4 Light[3];
    /// The shader's `instanced` values, then the two named above.
    std::array<float, 16> Values{};
};

/// Meshes' copies on the GPU, and the one vertex layout that they share.
class GpuMeshes {
public:
    GpuMeshes();

    /// Each instance is drawn `copies` times in a row, which the shader tells apart by gl_InstanceID.
    void SetInstances(std::span<const GpuInstance> instances, int copies = 1);
    /// Uploads the mesh first if it has changed.
    void Draw(const Mesh& mesh, MeshData::Slot range, size_t firstInstance, size_t instanceCount);
    /// Frees the copies of meshes that are gone.
    void Sweep();

private:
    struct Vertex {
        Vector3 Position, Normal;
        Vector4 Uvs, Tint;
    };
    /// Only meshes with a blend shape have these: the others read zeros from one shared place.
    struct BlendVertex {
        Vector3 Position, Normal;
    };
    struct Buffers {
        ObjectId Source;
        uint32_t Version = 0;
        uint32_t Vertices = 0, Indices = 0;
        /// 0 for a mesh without a blend shape.
        uint32_t Blends = 0;
    };

    void Upload(const MeshData& data, Buffers& buffers);

    std::unordered_map<uint64_t, Buffers> bySerial;
    uint32_t layout = 0, instanceBuffer = 0, noBlend = 0;
    int copiesOfEach = 1;
};

}
