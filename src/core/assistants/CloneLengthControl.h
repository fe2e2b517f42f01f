#pragma once

#include "core/assistants/CloningTool.h"
#include "core/assistants/SpriteSelector.h"
#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline engine {
class Renderer;
class TextBlock;
}

namespace vessen::inline core {

/// The clock worn on the off hand.
class CloneLengthIndicator final : public Component {
public:
    /// Its material reads "_Progress".
    Ref<Renderer> ClockFace;
    Ref<TextBlock> TextMesh;

    static void Describe(TypeInfo<CloneLengthIndicator>& type);

    /// Measures, or "+" for no limit.
    void ShowLength(std::optional<int> length) const;
};

/// On the player's rig: a long hold of the clone button opens a selector for the length of the next recordings.
class CloneLengthControl final : public SavableBehaviour {
public:
    static constexpr std::string_view EnabledSaveKey = "CloneLengthControlEnabled", CloneLengthSaveKey = "CloneLength";

    /// A length was chosen or restored.
    Signal<std::optional<int>> OnSetCloneLength;
    /// Its options are 1, 2 and 4 measures, and no limit.
    Ref<SpriteSelector> SelectorPrefab;
    Ref<CloneLengthIndicator> IndicatorPrefab;

    static void Describe(TypeInfo<CloneLengthControl>& type);

    /// Empty while this is disabled.
    Ref<CloneLengthIndicator> IndicatorInstance() const { return indicatorInstance; }
    void HandleFocusChange(bool hasFocus);
    /// Closes the selector without choosing.
    void CancelSelection();

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    void OpenSelector();
    void SetLength(std::optional<int> length);

    Ref<CloningTool> cloningTool;
    Ref<PlayerRig> playerRig;
    Ref<CloneLengthIndicator> indicatorInstance;
    Ref<SpriteSelector> selectorInstance;
    /// The off hand when the clone button went down.
    TransformStruct handAnchor;
    bool buttonWasHeld = false, buttonWasDown = false;
};

}
