#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// The sky, the fog and the ambient light; the last one enabled counts. All are properties of one material, which every
/// shader sees, so that another material is another time of day. Assets/Shaders/Include/Air.glsl lists them.
class Environment final : public Component {
public:
    Ref<Material> Sky;

    static void Describe(TypeInfo<Environment>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Grades the world by as much as its weight, but not text and interface: a menu stands out from a dimmed world.
class PostProcessVolume final : public Component {
public:
    float Weight = 1.0f;    ///< 0 to 1
    float Exposure = 0.0f;  ///< stops
    float Saturation = 1.0f;
    Color Filter = Color::White;
    float Vignette = 0.0f;  ///< 0 to 1, how dark the corners get

    static void Describe(TypeInfo<PostProcessVolume>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}
