/*
 * Switches standard-shader materials between alpha blending and opaque, and expresses the turn
 * between two rotations as a single vector.
 */
#include "kappel/hands/KVRHelpers.h"

#include "engine/render/Material.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline kappel::KVRHelpers {

void SetTransparent(Material& material, std::optional<Color> color) {
    if (material.Shader != "Standard")
        return;
    material.Blend = BlendMode::Alpha;
    material.Properties.SetFloat("_Metallic", 0.0f);
    if (color)
        material.Properties.SetColor("_BaseColor", *color);
}

void SetOpaque(Material& material) {
    // Only the blend mode goes back; the metallic value and color set by SetTransparent stay.
    if (material.Shader == "Standard")
        material.Blend = BlendMode::Opaque;
}

Vector3 RotationError(const Quaternion& current, const Quaternion& target) {
    // DeltaAngle wraps the angle to at most half a turn: 270 degrees becomes -90, which gives -π/2
    // times the axis.
    const AxisAngle turn = ToAxisAngle(AmbitMath::Difference(target, current));
    return turn.Axis * (DeltaAngle(0.0f, turn.Degrees) * DegToRad);
}

}
