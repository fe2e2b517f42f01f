/*
 * Lets a timeline clip write a global shader float from its curve. The behaviour notes the float's
 * value as it is created, overwrites it in each processed frame, and on pause puts the old value
 * back unless the clip is to be permanent.
 */
#include "game/timeline/ShaderGlobalPlayableAsset.h"

#include "engine/render/PropertyBlock.h"

namespace vessen::inline game {

VESSEN_REGISTER(ShaderGlobalPlayableAsset);

namespace {

class ShaderGlobalPlayableBehaviour final : public PlayableBehaviour {
public:
    explicit ShaderGlobalPlayableBehaviour(const ShaderGlobalPlayableAsset& clip)
        : clip(clip), id(clip.ShaderProperty), previous(ShaderGlobals().GetFloat(id)) {}

    void ProcessFrame(float time) override { ShaderGlobals().SetFloat(id, clip.Value.Evaluate(time)); }

    void OnBehaviourPause() override {
        // With 0.2 found at creation and a curve that ends at 1, the float returns to 0.2, or
        // keeps the last value written if permanent.
        if (!clip.MakePermanentAfterFinish)
            ShaderGlobals().SetFloat(id, previous);
    }

private:
    const ShaderGlobalPlayableAsset& clip;
    // Must stay declared before previous, whose initializer reads it.
    PropertyId id;
    float previous;
};

}

void ShaderGlobalPlayableAsset::Describe(TypeInfo<ShaderGlobalPlayableAsset>& type) {
    type.Extends<PlayableAsset>()
        .Field("ShaderProperty", &ShaderGlobalPlayableAsset::ShaderProperty)
        .Field("Value", &ShaderGlobalPlayableAsset::Value)
        .Field("MakePermanentAfterFinish", &ShaderGlobalPlayableAsset::MakePermanentAfterFinish);
}

std::unique_ptr<PlayableBehaviour> ShaderGlobalPlayableAsset::CreateBehaviour() const {
    return std::make_unique<ShaderGlobalPlayableBehaviour>(*this);
}

}
