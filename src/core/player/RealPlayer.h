#pragma once

#include "core/player/PlayerRig.h"
#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline engine {
class Material;
class Renderer;
}

namespace vessen::inline core {

/// On the player's own rig: gives it live input, saves where it stands, and dresses its hands.
class RealPlayer final : public SavableBehaviour {
public:
    /// The profile's global values.
    static constexpr const char *LeftHandedKey = "PlayerLeftHanded", *HeightOffsetKey = "PlayerHeightOffset";

    std::vector<Ref<Renderer>> HandRenderers;
    Ref<Material> HandMaterialNoGloves, HandMaterialGloves;
    /// Active only while the gloves are on.
    std::vector<Ref<GameObject>> SummonGestureObjects;
    bool ResetOrientationOnPlay = false;
    bool LeaveOtherInactivePlayerRigs = false;
    Ref<PlayerRig> Rig;

    static void Describe(TypeInfo<RealPlayer>& type);
    /// Empty when there is none.
    static Ref<RealPlayer> Instance();

    /// They show while this is set and the game has the focus.
    void SetHandsVisible(bool visible);
    void SetCloningGlovesOn(bool on);

    void OnAfterDeserialize() override;
    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void RemoveOtherPlayers();
    void ShowHands();

    bool handsVisible = true;
    bool appHasFocus = true;
};

}
