#pragma once

#include "engine/render/Renderer.h"

namespace vessen::inline engine {

/// The base of renderers that make their own triangles: text, lines, sprites, particles. Override BuildMesh, and
/// DefaultMaterial to bring a shader; call MarkDirty after a change. The shader gets the mesh's Uvs as `vUv`, its
/// LightmapUvs as `vUv2` and its Colors, made linear, as `vColor`.
class ProceduralRenderer : public Renderer {
public:
    const Mesh* CurrentMesh() final;
    Matrix4 MeshToWorld() const override { return IsInWorldSpace() ? Matrix4() : Renderer::MeshToWorld(); }
    void OnFieldsChanged() override { MarkDirty(); }
    /// The mesh is built anew when it is next drawn or measured.
    void MarkDirty() { dirty = true; }

protected:
    /// Fills an empty mesh.
    virtual void BuildMesh(MeshData& mesh) = 0;
    /// Whether its positions are the world's rather than its object's.
    virtual bool IsInWorldSpace() const { return false; }
    /// Whether it is built anew for every picture, to turn towards Viewer.
    virtual bool FacesViewer() const { return false; }
    /// In the world.
    const Vector3& Viewer() const { return viewer; }

    void PrepareFor(const Vector3& place) override;

private:
    Mesh built;
    Vector3 viewer;
    bool dirty = true;
};

}
