/*
 * Darkens the picture through one global shader value, fed by a stack of layers that is built with
 * Product to combine them and Show to apply the result. The routines move a single layer, so fades
 * of different owners can overlap.
 */
#include "core/hud/GlobalFade.h"

#include "engine/render/PropertyBlock.h"
#include "engine/system/Engine.h"
#include "engine/system/Time.h"

namespace vessen::inline core {

namespace {

constexpr PropertyId FadeProperty = "_FadeToBlack";

void Show(float visibility) {
    ShaderGlobals().SetFloat(FadeProperty, visibility);
}

// Without layers this gives 1, the full picture. Two layers at 0.5 give 0.25, and one at 0 makes
// black whatever the others hold.
float Product(ModifierStack<float>::Layers layers) {
    float product = 1.0f;
    for (const ModifierLayer<float>& layer : layers)
        product *= layer.Value();
    return product;
}

struct FadeState {
    ModifierStack<float> Layers{1.0f, Show, Product};
};

}

VESSEN_START_HOOK(SetupGlobalFadeHook, StartRank::Game) {
    Show(1.0f);
    engine.OnQuitting.Subscribe(nullptr, [] { Show(1.0f); });
}

ModifierStack<float>& GlobalFade::FadeToBlack() {
    return Service<FadeState>().Layers;
}

Routine GlobalFade::AnimateTo(float end, float duration, ModifierLayer<float> layer) {
    // Summing steps in floats can fall a hair short of a duration that is a whole number of them.
    constexpr double Rounding = 1e-6;
    const float start = layer.Value();
    for (double elapsed = 0.0; elapsed < duration;) {
        co_await WaitForFixedUpdate();
        elapsed += Time::DeltaTime();
        // Setting the time to the duration makes the last factor exactly 1, so the layer ends on
        // its end value and no extra step is taken.
        if (elapsed >= duration * (1.0 - Rounding))
            elapsed = duration;
        layer.SetValue(std::lerp(start, end, static_cast<float>(elapsed / duration)));
    }
}

Routine GlobalFade::AnimateToAndRemove(float end, float duration, ModifierLayer<float> layer) {
    const Routine fade = AnimateTo(end, duration, layer);
    co_await fade;
    FadeToBlack().RemoveOverrideLayer(layer);
}

}
