/*
 * Rebuilds its mesh lazily: CurrentMesh calls BuildMesh only when the dirty flag was set since the
 * last call.
 */
#include "engine/render/ProceduralRenderer.h"

namespace vessen::inline engine {

const Mesh* ProceduralRenderer::CurrentMesh() {
    if (std::exchange(dirty, false))
        BuildMesh(built.Refill());
    return built.Data().Indices.empty() ? nullptr : &built;
}

void ProceduralRenderer::PrepareFor(const Vector3& place) {
    viewer = place;
    dirty |= FacesViewer();
}

}
