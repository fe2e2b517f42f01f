#pragma once

#include "engine/render/Texture.h"

namespace vessen::inline utilities {

enum class ShaderPropertyType { Color, Vector, Float, Range, TexEnv };
VESSEN_ENUM(ShaderPropertyType, Color, Vector, Float, Range, TexEnv);

/// One value for a shader. Only the field that goes with its type counts.
struct ShaderPropertyValue {
    std::string PropertyName;
    ShaderPropertyType Type = ShaderPropertyType::Color;
    Color ColValue = Color::Clear;
    Vector4 VecValue;
    float FloatValue = 0.0f;
    Ref<Texture> TexValue;

    static void Describe(TypeInfo<ShaderPropertyValue>& type);
};

/// Shared, so that game code can keep one of them and change it later.
using ShaderPropertyValues = std::vector<std::shared_ptr<ShaderPropertyValue>>;

/// A look, such as "lit", that many objects can take on.
class MaterialPropertyOverrideAsset final : public Asset {
public:
    /// The one that it was made for; a note to authors.
    std::string Shader;
    ShaderPropertyValues PropertyOverrides;

    static void Describe(TypeInfo<MaterialPropertyOverrideAsset>& type);
};

}
