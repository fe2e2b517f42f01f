#pragma once

#include "engine/render/Renderer.h"

namespace vessen::inline engine {

/// Draws a mesh asset, the field "Mesh". Those of static objects are merged, and the others instanced where they can.
class MeshRenderer : public Renderer {
public:
    Ref<Mesh> SharedMesh;
    /// Percent.
    float BlendShapeWeight = 0.0f;

    static void Describe(TypeInfo<MeshRenderer>& type);

    const Mesh* CurrentMesh() override { return SharedMesh.Get(); }
    float BlendFraction() const override { return BlendShapeWeight / 100.0f; }
};

}
