#include "engine/render/MeshRenderer.h"

namespace vessen::inline engine {

namespace {

/// Radians: about two pixels of a headset's picture, whose pixels span some 0.05 degrees.
constexpr float LargestErrorAngle = 0.002f;
/// Of the mesh's size, finest first: each copy may stray twice as far as the one before.
constexpr std::array CopyErrors{0.005f, 0.01f, 0.02f, 0.04f};

}

VESSEN_REGISTER(MeshRenderer);

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("Mesh", &MeshRenderer::SharedMesh).Field("BlendShapeWeight", &MeshRenderer::BlendShapeWeight);
    type.Field("Simplifies", &MeshRenderer::Simplifies);
}

const Mesh& MeshRenderer::MeshSeenFrom(const Mesh& current, const View& view, const Bounds& bounds) const {
    if (!Simplifies || view.Orthographic)
        return current;
    const Vector3 scale = Abs(GetTransform().LossyScale());
    // From its nearest side, so that nothing that it covers comes closer than that.
    const float distance = Distance(bounds.Center, view.Position) - Length(bounds.Extents);
    const float allowed = LargestErrorAngle * distance / std::max({scale.x, scale.y, scale.z});
    const Mesh* shown = &current;
    for (const float relativeError : CopyErrors) {
        const Mesh::Simplification& copy = current.Simplified(relativeError);
        if (copy.Error > allowed)
            break;
        shown = copy.Shape.get();
    }
    return *shown;
}

}
