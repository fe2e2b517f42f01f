/*
 * Keeps meshes' vertices, indices and blend shapes in GPU buffers and draws them all through one
 * vertex array. SetInstances fills the shared instance buffer, and the Draw calls after it pick
 * ranges out of that, so it has to come first. Draw finds a mesh's buffers by its serial, uploads
 * them if the mesh is new or its version has changed, and points the shared layout at them. Sweep
 * frees the buffers whose mesh no longer exists.
 */
#include "engine/render/gl/GpuMeshes.h"

#include "engine/system/FrameProfile.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

namespace {

constexpr GLuint VertexBinding = 0, InstanceBinding = 1, BlendBinding = 2;

template <class T>
T ItemOr(const std::vector<T>& list, size_t index, const T& fallback = {}) {
    return index < list.size() ? list[index] : fallback;
}

template <class T>
void Fill(GLuint buffer, std::span<const T> items) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, items.size_bytes(), items.data(), GL_DYNAMIC_DRAW);
}

/// Written straight into the buffer: a copy on this side would be as large as the biggest mesh, and kept.
template <class T, class Make>
void FillEach(GLuint buffer, size_t count, Make make) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, count * sizeof(T), nullptr, GL_DYNAMIC_DRAW);
    // Mapping a range of no bytes is an error in OpenGL, so an empty mesh stops here with an empty
    // buffer.
    if (count == 0)
        return;
    auto* items = static_cast<T*>(
        glMapBufferRange(GL_ARRAY_BUFFER, 0, count * sizeof(T), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    for (size_t i = 0; i < count; ++i)
        items[i] = make(i);
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

}

GpuMeshes::GpuMeshes() {
    glGenVertexArrays(1, &layout);
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &noBlend);
    const BlendVertex none{};
    Fill<BlendVertex>(noBlend, {&none, 1});
    glBindVertexArray(layout);
    GLuint location = 0;
    // Locations run on from call to call: 0 to 3 for the vertex, 4 and 5 for the blend shape, 6 to
    // 15 for the instance. These are 16 in all, the number that OpenGL guarantees.
    const auto declare = [&](GLuint binding, std::initializer_list<int> sizes) {
        GLuint offset = 0;
        for (const int size : sizes) {
            glEnableVertexAttribArray(location);
            glVertexAttribFormat(location, size, GL_FLOAT, GL_FALSE, offset);
            glVertexAttribBinding(location++, binding);
            offset += size * sizeof(float);
        }
    };
    declare(VertexBinding, {3, 3, 4, 4});
    declare(BlendBinding, {3, 3});
    declare(InstanceBinding, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    glVertexBindingDivisor(InstanceBinding, 1);
}

void GpuMeshes::SetInstances(std::span<const GpuInstance> instances, int copies) {
    Fill(instanceBuffer, instances);
    // With 2 copies, gl_InstanceID 0 and 1 read the first instance, 2 and 3 the second. The
    // divisor is kept in the vertex array, which must be bound to change it.
    if (std::exchange(copiesOfEach, copies) != copies) {
        glBindVertexArray(layout);
        glVertexBindingDivisor(InstanceBinding, copies);
    }
}

void GpuMeshes::Draw(const Mesh& mesh, MeshData::Slot range, size_t firstInstance, size_t instanceCount) {
    const auto [entry, isNew] = bySerial.try_emplace(mesh.Serial(), Buffers{mesh.Id()});
    Buffers& buffers = entry->second;
    if (isNew) {
        glGenBuffers(1, &buffers.Vertices);
        glGenBuffers(1, &buffers.Indices);
    }
    // The exchange comes before isNew so that a new mesh's version is noted too: otherwise its
    // next draw would upload it again.
    if (std::exchange(buffers.Version, mesh.Version()) != mesh.Version() || isNew) {
        Upload(mesh.Data(), buffers);
        if (mesh.GpuOnly)
            mesh.ReleaseData();
    }

    glBindVertexArray(layout);
    glBindVertexBuffer(VertexBinding, buffers.Vertices, 0, sizeof(Vertex));
    // A stride of 0 gives every vertex the same zeros.
    glBindVertexBuffer(BlendBinding, buffers.Blends ? buffers.Blends : noBlend, 0,
                       buffers.Blends ? sizeof(BlendVertex) : 0);
    glBindVertexBuffer(InstanceBinding, instanceBuffer, firstInstance * sizeof(GpuInstance), sizeof(GpuInstance));
    // The vertex array holds the index buffer's binding, so this has to follow the binding of the
    // layout.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
    glDrawElementsInstanced(GL_TRIANGLES, range.IndexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.FirstIndex * sizeof(uint32_t)),
                            instanceCount * copiesOfEach);
}

void GpuMeshes::Upload(const MeshData& data, Buffers& buffers) {
    const FrameProfile::Scope timed("UploadMesh");
    const size_t count = data.Positions.size();
    // The last converted colour is kept, so a run of equal colours is converted once. A mesh
    // without colours stays white.
    Color color = Color::White;
    Vector4 linear(1.0f);
    FillEach<Vertex>(buffers.Vertices, count, [&](size_t i) {
        if (i < data.Colors.size() && data.Colors[i] != color)
            linear = (color = data.Colors[i]).ToLinear();
        return Vertex{data.Positions[i], ItemOr(data.Normals, i, Axis::Back),
                      Vector4(ItemOr(data.Uvs, i), ItemOr(data.LightmapUvs, i)), linear};
    });
    // One of the two lists is enough: the missing one is filled with zeros, which move nothing.
    const bool blends = !data.BlendPositions.empty() || !data.BlendNormals.empty();
    if (blends && !buffers.Blends)
        glGenBuffers(1, &buffers.Blends);
    if (blends)
        FillEach<BlendVertex>(buffers.Blends, count, [&](size_t i) {
            return BlendVertex{ItemOr(data.BlendPositions, i), ItemOr(data.BlendNormals, i)};
        });
    else if (buffers.Blends) {
        glDeleteBuffers(1, &buffers.Blends);
        buffers.Blends = 0;
    }
    Fill<uint32_t>(buffers.Indices, data.Indices);
}

void GpuMeshes::Sweep() {
    std::erase_if(bySerial, [](const auto& entry) {
        const Buffers& buffers = entry.second;
        if (FindObject(buffers.Source))
            return false;
        // Blends may be 0 here, which glDeleteBuffers ignores.
        for (const uint32_t buffer : {buffers.Vertices, buffers.Indices, buffers.Blends})
            glDeleteBuffers(1, &buffer);
        return true;
    });
}

}
