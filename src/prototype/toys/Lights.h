#pragma once

#include "engine/math/Curve.h"
#include "utilities/materials/MaterialPropertyOverride.h"

namespace vessen::inline prototype {

/// Lamps that blink together in a pattern of on and off runs.
class BlinkingLightGroup final : public Component {
public:
    Color EmissiveColor = Color::White;
    /// Lengths of runs, in cells, starting with one that is on.
    std::vector<int> BlinkPattern;
    float BlinkSpeed = 1.0f;  ///< cells a second
    std::vector<Ref<Renderer>> Renderers;

    static void Describe(TypeInfo<BlinkingLightGroup>& type);

    /// Whether the pattern is on at a time of the engine's clock.
    bool IsOnAt(double seconds) const;

private:
    void Awake() override;
    void Update() override;

    std::vector<bool> bitPattern;
};

/// A sphere about the head that fades to black, or from it.
class SphereFade final : public Component {
public:
    Curve FadeToBlack, FadeFromBlack;

    static void Describe(TypeInfo<SphereFade>& type);

    /// Over so many seconds of game time; at 0, at once.
    void StartFade(bool toBlack, float time);
    bool FinishedFading() const;

private:
    void Awake() override;
    void FixedUpdate() override;
    void SetAlpha(float alpha);

    double fadeStart = 0.0;  ///< s of game time
    bool fadeToBlack = false;
    float fadeTime = 0.0f;
    Ref<Renderer> rend;
};

/// Gives its renderer a colour of its own.
class QuickColor final : public Component {
public:
    static void Describe(TypeInfo<QuickColor>& type);

    void SetColor(Color colour);

private:
    std::shared_ptr<ShaderPropertyValue> property;
    Ref<MaterialPropertyOverride> matOverride;
};

}
