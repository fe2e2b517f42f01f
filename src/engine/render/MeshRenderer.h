#pragma once

#include "engine/render/Renderer.h"

namespace vessen::inline engine {

/// Draws a mesh asset, the field "Mesh". Those of static objects are merged, and the others instanced where they can.
class MeshRenderer : public Renderer {
public:
    Ref<Mesh> SharedMesh;
    /// Percent.
    float BlendShapeWeight = 0.0f;
    /// Whether it is drawn with a coarser copy of its mesh where that looks no different: where the copy strays by no
    /// more than about two pixels of a headset's picture. Not while its object is static.
    bool Simplifies = false;

    static void Describe(TypeInfo<MeshRenderer>& type);

    const Mesh* CurrentMesh() override { return SharedMesh.Get(); }
    const Mesh& MeshSeenFrom(const Mesh& current, const View& view, const Bounds& bounds) const override;
    float BlendFraction() const override { return BlendShapeWeight / 100.0f; }
};

}
