#pragma once

#include "engine/math/Math.h"

namespace vessen::inline engine {
class Material;
}

namespace vessen::inline kappel::KVRHelpers {

/// These two change only a material of the standard shader.
void SetTransparent(Material& material, std::optional<Color> color = {});
void SetOpaque(Material& material);

/// The shorter turn from one rotation to another, as its axis times its angle in radians.
Vector3 RotationError(const Quaternion& current, const Quaternion& target);

}
