/*
 * Multiplies the fade layers of all owners into the shader global _FadeToBlack, so two layers at
 * 0.5 leave the picture at 0.25.
 */
#include "core/player/GlobalFade.h"

#include "engine/render/PropertyBlock.h"
#include "engine/system/Engine.h"

namespace vessen::inline core {

namespace {

void Show(float visibility) {
    ShaderGlobals().SetFloat("_FadeToBlack", visibility);
}

// With no layers the product stays at 1, a clear picture; one layer at 0 blacks it out whatever
// the others say.
float Product(ModifierStack<float>::Layers layers) {
    float product = 1.0f;
    for (const ModifierLayer<float>& layer : layers)
        product *= layer.Value();
    return product;
}

struct FadeStack {
    ModifierStack<float> Layers{1.0f, Show, Product};
};

}

VESSEN_START_HOOK(SetupGlobalFadeHook, StartRank::Game) {
    Show(1.0f);
    engine.OnQuitting.Subscribe(nullptr, [] { Show(1.0f); });
}

ModifierStack<float>& GlobalFade::FadeToBlack() {
    return Service<FadeStack>().Layers;
}

}
