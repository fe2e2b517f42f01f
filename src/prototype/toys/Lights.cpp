/*
 * Changes the colours of renderers at run time: blinking lights, a fade to or from black, and a
 * colour set on demand. BlinkingLightGroup spreads its pattern into cells once and then looks up
 * the cell for the current game time in each frame. SphereFade is started by StartFade, which
 * enables the component, and its FixedUpdate switches it off again at the end. QuickColor builds
 * its override on the first call and reuses it afterwards.
 */
#include "prototype/toys/Lights.h"

#include "utilities/numbers/NumUtils.h"
#include "utilities/scene/GameQuery.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(BlinkingLightGroup);
VESSEN_REGISTER(SphereFade);
VESSEN_REGISTER(QuickColor);

void BlinkingLightGroup::Describe(TypeInfo<BlinkingLightGroup>& type) {
    type.Field("EmissiveColor", &BlinkingLightGroup::EmissiveColor)
        .Field("BlinkPattern", &BlinkingLightGroup::BlinkPattern)
        .Field("BlinkSpeed", &BlinkingLightGroup::BlinkSpeed)
        .Field("Renderers", &BlinkingLightGroup::Renderers);
}

void BlinkingLightGroup::Awake() {
    // The runs alternate, beginning with on: 2, 1, 3 becomes on, on, off, on, on, on. A run of 0
    // or less adds no cells but still flips the state.
    bool on = true;
    for (const int run : BlinkPattern) {
        bitPattern.insert(bitPattern.end(), static_cast<size_t>(std::max(run, 0)), on);
        on = !on;
    }
}

bool BlinkingLightGroup::IsOnAt(double seconds) const {
    // BlinkSpeed is in cells a second. With 6 cells and a speed of 4, 1.8 s falls in cell 7, which
    // wraps to cell 1. Adding the length keeps negative times in range too: cell -1 becomes 5. The
    // pattern must not be empty, which Update checks first.
    const auto cell = static_cast<int64_t>(std::floor(seconds * BlinkSpeed));
    const auto length = static_cast<int64_t>(bitPattern.size());
    return bitPattern[static_cast<size_t>((cell % length + length) % length)];
}

void BlinkingLightGroup::Update() {
    if (bitPattern.empty())
        return;
    // It depends on game time alone, so groups with the same pattern and speed blink together.
    const Color colour = IsOnAt(Time::Now()) ? EmissiveColor : Color::Black;
    for (const Ref<Renderer>& renderer : Renderers)
        if (renderer)
            renderer->Properties().SetColor("_EmissionColor", colour);
}

void SphereFade::Describe(TypeInfo<SphereFade>& type) {
    type.Field("FadeToBlack", &SphereFade::FadeToBlack).Field("FadeFromBlack", &SphereFade::FadeFromBlack);
}

void SphereFade::Awake() {
    rend = GetComponent<Renderer>();
}

void SphereFade::StartFade(bool toBlack, float time) {
    fadeStart = Time::Now();
    fadeTime = time;
    fadeToBlack = toBlack;
    // Needed because a finished fade from black has switched the renderer off.
    rend->SetEnabled(true);
    if (time == 0.0f) {
        SetAlpha(toBlack ? 1.0f : 0.0f);
        return;
    }
    SetAlpha(toBlack ? 0.0f : 1.0f);
    SetEnabled(true);
}

bool SphereFade::FinishedFading() const {
    // Goes by the clock and not by the component's state. The comparison is strict, so even a fade
    // of 0 s is not finished at the very moment it starts.
    return Time::Now() - fadeStart > fadeTime;
}

void SphereFade::FixedUpdate() {
    const float progress = NumUtils::MapValueToUnit(static_cast<float>(Time::Now() - fadeStart), 0.0f, fadeTime, true);
    SetAlpha((fadeToBlack ? FadeToBlack : FadeFromBlack).Evaluate(progress));
    if (progress < 1.0f)
        return;
    // A clear sphere need not be drawn, whereas a black one must stay visible after the fade.
    if (!fadeToBlack)
        rend->SetEnabled(false);
    SetEnabled(false);
}

void SphereFade::SetAlpha(float alpha) {
    rend->Properties().SetColor("_BaseColor", Color(0.0f, 0.0f, 0.0f, alpha));
}

void QuickColor::Describe(TypeInfo<QuickColor>& type) {
    type.Method("SetColor", &QuickColor::SetColor);
}

void QuickColor::SetColor(Color colour) {
    // The first call needs a renderer on this object or below it, whose shared material the
    // override is made for.
    if (!property) {
        matOverride = GameQuery::GetOrAddComponent<MaterialPropertyOverride>(*this);
        const Ref<Renderer> renderer = GetComponentInChildren<Renderer>();
        property =
            matOverride->AddPropertyOverride("_BaseColor", ShaderPropertyType::Color, renderer->SharedMaterial());
        // A list of renderers that was already set up is kept, and the colour then goes to those.
        if (matOverride->Renderers.empty())
            matOverride->Renderers.push_back(renderer);
    }
    property->ColValue = colour;
    matOverride->Apply();
}

}
