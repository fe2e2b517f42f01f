#pragma once

#include "engine/scene/Component.h"
#include "utilities/springs/Springs.h"

#include <array>

namespace vessen::inline engine {
class MeshRenderer;
class Texture;
}

namespace vessen::inline game {

/// Makes struck strings glow and wobble. They are one mesh, whose shader reads a pixel for each from two textures.
class Harp final : public Component {
public:
    static constexpr int Strings = 7;

    Ref<MeshRenderer> StringMesh;
    float FadeDecay = 0.95f;  ///< the share of the glow that outlasts a step
    float VelocityScale = 1.0f;
    float MaxVelocity = 1.5f;         ///< m/s
    float PluckMovementRange = 0.1f;  ///< m either way

    static void Describe(TypeInfo<Harp>& type);
    void StrikeString(int index, const Vector3& handVelocity);

private:
    struct String {
        float Fade = 0.0f;
        SpringVector3 Offset{200.0f, 5.0f};
    };

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void WriteTextures() const;

    std::array<String, Strings> strings;
    Ref<Texture> stringFadesTex, stringPosTex;
};

/// A trigger that sounds one string of the harp above it. Only bodies strike it.
class HarpString final : public Component {
public:
    int Index = 0;

    static void Describe(TypeInfo<HarpString>& type);
    void OnTriggerEnter(Collider& other) override;
};

}
