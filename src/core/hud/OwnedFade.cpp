/*
 * Ties one fade layer to its owner's lifetime: ToBlack adds it if needed and lowers it, ToClear
 * raises and removes it, and the destructor removes one still held so that the picture does not
 * stay dark.
 */
#include "core/hud/OwnedFade.h"

#include "core/hud/GlobalFade.h"
#include "core/loading/SceneLoadingManager.h"

namespace vessen::inline core {

OwnedFade::~OwnedFade() {
    if (layer)
        GlobalFade::FadeToBlack().RemoveOverrideLayer(layer);
}

Routine OwnedFade::ToBlack(float duration, std::source_location caller) {
    if (!layer)
        layer = GlobalFade::FadeToBlack().AddOverrideLayer(1.0f, 0, caller);
    return GlobalFade::AnimateTo(0.0f, duration, layer);
}

Routine OwnedFade::ToClear(float duration) {
    co_await GlobalFade::AnimateToAndRemove(1.0f, duration, layer);
    layer = {};
}

Routine OwnedFade::LoadScene(std::string path, float fadeInDuration) {
    // Taking the layer out of the member keeps the destructor from removing it during the load, so
    // the screen stays dark until the fade in, which runs on the loading manager.
    const auto fadeIn = [fadeInDuration, handedOver = std::exchange(layer, {})](Ref<Scene>) {
        SceneLoadingManager::Instance()->RunCoroutine(GlobalFade::AnimateToAndRemove(1.0f, fadeInDuration, handedOver));
    };
    co_await SceneLoadingManager::LoadSceneAsync(std::move(path), LoadSceneMode::Single, true, fadeIn);
    // A load that succeeds takes this routine's runner with it. This one was refused.
    fadeIn({});
}

}
