#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "game/platforms/PlatformRef.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline engine {
class TextBlock;
}

namespace vessen::inline utilities {
class MaterialPropertyOverrideAsset;
}

namespace vessen::inline game {

/// A key that opens one room: fed to the console's slot, it reveals the room's spot on the globe.
class LevelToken final : public SavableBehaviour {
public:
    struct Params : ScriptParams<Params> {
        /// The look of a selected token.
        Ref<MaterialPropertyOverrideAsset> LitMaterial;

        static void Describe(TypeInfo<Params>& type);
    };

    Ref<TextBlock> Label;
    bool AttachedToArm = false;
    /// Feeding it pays the room's price too.
    bool AutoPurchasePlatform = false;
    game::PlatformRef PlatformRef;
    Ref<Transform> Loc_TopTip, Loc_BottomTip;

    static void Describe(TypeInfo<LevelToken>& type);

    /// Whichever end is nearer the point.
    Vector3 ClosestTip(const Vector3& worldPosition) const;
    bool Selected() const { return selected; }
    void SetSelected(bool value);

protected:
    /// Once swallowed, it is gone for good.
    bool SavesGameObjectDestroyed() const override { return true; }

private:
    void Awake() override;

    bool selected = false;
};

}
