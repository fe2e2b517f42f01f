#pragma once

#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Looks along its object's +Z. Each frame those with a target draw into it, and then the main one to the screen.
class Camera final : public Component {
public:
    float FieldOfView = 70.0f;  ///< degrees, from bottom to top
    float NearClip = 0.05f;     ///< m
    float FarClip = 1000.0f;    ///< m
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  ///< m, half the height
    LayerMask CullingMask = LayerMask::Everything();
    /// In place of the sky.
    std::optional<Color> Background;
    Ref<RenderTexture> TargetTexture;
    int Priority = 0;

    static void Describe(TypeInfo<Camera>& type);

    /// Of the enabled cameras without a target: the highest in priority, and of those the last enabled.
    static Ref<Camera> Main();
    /// The enabled ones, in the order they were enabled.
    static const std::vector<Ref<Camera>>& All();

    /// For a picture of that width over height. A headset's eye changes the pose and the edges of the answer.
    View GetView(float aspect) const;
    /// Its target's, or else the screen's.
    glm::ivec2 PixelSize() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}
