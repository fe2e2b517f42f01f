#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

enum class LightType { Directional, Point };
VESSEN_ENUM(LightType, Directional, Point);

/// The sun or moon, which shines along its object's +Z, or a lamp. Of several directional lights the last enabled
/// counts. A white surface that faces a light shows Tint × Intensity; for a lamp, times Falloff.
class Light final : public Component {
public:
    LightType Type = LightType::Point;
    /// The field "Color".
    Color Tint = Color::White;
    float Intensity = 1.0f;
    float Range = 8.0f;  ///< m, where a lamp's light ends
    /// A lamp that is part of the baked light. It shines by itself only while there is none.
    bool Baked = true;

    static void Describe(TypeInfo<Light>& type);

    Vector3 LinearColor() const { return Vector3(Tint.ToLinear()) * Intensity; }
    float Falloff(float distance) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}
