#include "engine/render/MeshRenderer.h"

namespace vessen::inline engine {

VESSEN_REGISTER(MeshRenderer);

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("Mesh", &MeshRenderer::SharedMesh).Field("BlendShapeWeight", &MeshRenderer::BlendShapeWeight);
}

}
