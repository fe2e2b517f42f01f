/*
 * Sets up a level token when it wakes and answers for its ends and its look. Waking writes the
 * room's name on the label, then destroys the object if the configuration disables tokens.
 * Selection is held as a flag and shown through the first material override set on the object,
 * with the lit material taken from the shared Params.
 */
#include "game/level_select/LevelToken.h"

#include "engine/ui/TextBlock.h"
#include "game/platforms/GameConfiguration.h"
#include "game/platforms/PlatformManager.h"
#include "utilities/materials/MaterialPropertyOverride.h"

namespace vessen::inline game {

VESSEN_REGISTER(LevelToken);
VESSEN_REGISTER_AS(LevelToken::Params, "LevelTokenParams");

void LevelToken::Params::Describe(TypeInfo<Params>& type) {
    type.Field("LitMaterial", &Params::LitMaterial);
}

void LevelToken::Describe(TypeInfo<LevelToken>& type) {
    type.Extends<SavableBehaviour>()
        .Field("Label", &LevelToken::Label)
        .Field("AttachedToArm", &LevelToken::AttachedToArm)
        .Field("AutoPurchasePlatform", &LevelToken::AutoPurchasePlatform)
        .Field("PlatformRef", &LevelToken::PlatformRef)
        .Field("Loc_TopTip", &LevelToken::Loc_TopTip)
        .Field("Loc_BottomTip", &LevelToken::Loc_BottomTip);
}

void LevelToken::Awake() {
    SavableBehaviour::Awake();
    if (PlatformManager::Instance() && Label)
        Label->SetText(PlatformRef.Name());
    if (GameConfiguration::Instance().DisableLevelTokens)
        Destroy(GetGameObject());
}

Vector3 LevelToken::ClosestTip(const Vector3& worldPosition) const {
    const Vector3 top = Loc_TopTip->Position(), bottom = Loc_BottomTip->Position();
    // The comparison is strict, so a point equally far from both ends gets the bottom one.
    return Distance(top, worldPosition) < Distance(bottom, worldPosition) ? top : bottom;
}

void LevelToken::SetSelected(bool value) {
    selected = value;
    const Ref<MaterialPropertyOverride> look = GetComponent<MaterialPropertyOverride>();
    // The flag is already stored, so Selected() stays right for a token without override sets;
    // only the look is skipped.
    if (!look || look->MaterialOverrides.empty())
        return;
    MaterialPropertyOverride::MaterialOverrideSet& set = look->MaterialOverrides.front();
    set.PropertyOverrideAsset = value ? Params::Instance().LitMaterial : nullptr;
    // The set stays active either way; deselecting only empties its asset.
    set.Active = true;
    look->Apply();
}

}
