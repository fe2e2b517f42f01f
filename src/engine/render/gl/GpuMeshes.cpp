#include "engine/render/gl/GpuMeshes.h"

#include "engine/system/FrameProfile.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

namespace {

constexpr GLuint VertexBinding = 0, InstanceBinding = 1;

template <class T>
T ItemOr(const std::vector<T>& list, size_t index, const T& fallback = {}) {
    return index < list.size() ? list[index] : fallback;
}

template <class T>
void Fill(GLuint buffer, std::span<const T> items) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, items.size_bytes(), items.data(), GL_DYNAMIC_DRAW);
}

}

GpuMeshes::GpuMeshes() {
    glGenVertexArrays(1, &layout);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(layout);
    GLuint location = 0;
    const auto declare = [&](GLuint binding, std::initializer_list<int> sizes) {
        GLuint offset = 0;
        for (const int size : sizes) {
            glEnableVertexAttribArray(location);
            glVertexAttribFormat(location, size, GL_FLOAT, GL_FALSE, offset);
            glVertexAttribBinding(location++, binding);
            offset += size * sizeof(float);
        }
    };
    declare(VertexBinding, {3, 3, 4, 4, 3, 3});
    declare(InstanceBinding, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    glVertexBindingDivisor(InstanceBinding, 1);
}

void GpuMeshes::SetInstances(std::span<const GpuInstance> instances, int copies) {
    Fill(instanceBuffer, instances);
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
    if (std::exchange(buffers.Version, mesh.Version()) != mesh.Version() || isNew) {
        Upload(mesh.Data(), buffers);
        if (mesh.GpuOnly)
            mesh.ReleaseData();
    }

    glBindVertexArray(layout);
    glBindVertexBuffer(VertexBinding, buffers.Vertices, 0, sizeof(Vertex));
    glBindVertexBuffer(InstanceBinding, instanceBuffer, firstInstance * sizeof(GpuInstance), sizeof(GpuInstance));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
    glDrawElementsInstanced(GL_TRIANGLES, range.IndexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.FirstIndex * sizeof(uint32_t)),
                            instanceCount * copiesOfEach);
}

void GpuMeshes::Upload(const MeshData& data, const Buffers& buffers) {
    const FrameProfile::Scope timed("UploadMesh");
    // Written straight into the buffer: a copy on this side would be as large as the biggest mesh, and kept.
    glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
    const size_t count = data.Positions.size();
    glBufferData(GL_ARRAY_BUFFER, count * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
    auto* vertices = count == 0
                         ? nullptr
                         : static_cast<Vertex*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, count * sizeof(Vertex),
                                                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    Color color = Color::White;
    Vector4 linear(1.0f);
    for (size_t i = 0; vertices && i < count; ++i) {
        if (i < data.Colors.size() && data.Colors[i] != color)
            linear = (color = data.Colors[i]).ToLinear();
        vertices[i] = {data.Positions[i],
                       ItemOr(data.Normals, i, Axis::Back),
                       Vector4(ItemOr(data.Uvs, i), ItemOr(data.LightmapUvs, i)),
                       linear,
                       ItemOr(data.BlendPositions, i),
                       ItemOr(data.BlendNormals, i)};
    }
    if (vertices)
        glUnmapBuffer(GL_ARRAY_BUFFER);
    Fill<uint32_t>(buffers.Indices, data.Indices);
}

void GpuMeshes::Sweep() {
    std::erase_if(bySerial, [](const auto& entry) {
        const Buffers& buffers = entry.second;
        if (FindObject(buffers.Source))
            return false;
        glDeleteBuffers(1, &buffers.Vertices);
        glDeleteBuffers(1, &buffers.Indices);
        return true;
    });
}

}
