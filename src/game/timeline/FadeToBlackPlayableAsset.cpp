/*
 * Lets a timeline clip drive the global fade: the first processed frame adds an override layer,
 * that frame and the later ones set it from the clip's curve, and the pause removes it.
 */
#include "game/timeline/FadeToBlackPlayableAsset.h"

#include "core/hud/GlobalFade.h"

namespace vessen::inline game {

VESSEN_REGISTER(FadeToBlackPlayableAsset);

namespace {

class FadeToBlackPlayableBehaviour final : public PlayableBehaviour {
public:
    explicit FadeToBlackPlayableBehaviour(const Curve& value) : value(value) {}

    void ProcessFrame(float time) override {
        if (!fadeLayer)
            fadeLayer = GlobalFade::FadeToBlack().AddOverrideLayer(1.0f);
        fadeLayer.SetValue(value.Evaluate(time));
    }

    // The exchange empties the handle, so a clip that plays again adds a new layer.
    void OnBehaviourPause() override { GlobalFade::FadeToBlack().RemoveOverrideLayer(std::exchange(fadeLayer, {})); }

private:
    // The asset's own curve, not a copy: the asset must outlive the behaviour.
    const Curve& value;
    ModifierLayer<float> fadeLayer;
};

}

void FadeToBlackPlayableAsset::Describe(TypeInfo<FadeToBlackPlayableAsset>& type) {
    type.Extends<PlayableAsset>().Field("Value", &FadeToBlackPlayableAsset::Value);
}

std::unique_ptr<PlayableBehaviour> FadeToBlackPlayableAsset::CreateBehaviour() const {
    return std::make_unique<FadeToBlackPlayableBehaviour>(Value);
}

}
