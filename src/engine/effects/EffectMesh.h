#pragma once

#include "engine/render/Mesh.h"

namespace vessen::inline engine {

/// Adds a rectangle that reaches by `right` and `up` either way from its centre.
void AddQuad(MeshData& mesh, const Vector3& center, const Vector3& right, const Vector3& up, const Color& color,
             const Rect& uv = {0, 0, 1, 1});

}
