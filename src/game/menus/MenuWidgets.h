#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/ui/UiButton.h"

namespace vessen::inline engine {
class Animator;
}

namespace vessen::inline game {

/// The buttons below it, as a row of choices of which one is shown as selected.
class ButtonSelector final : public Component {
public:
    Color BgColorSelected, TextColorSelected;
    /// A click, with the button's index, after the colours have changed.
    Signal<int> OnSelectButton;

    static void Describe(TypeInfo<ButtonSelector>& type);

    /// Hidden ones too.
    const std::vector<Ref<UiButton>>& Buttons();
    /// Only shows it. Any other number selects none.
    void SetSelected(int index);

private:
    struct Colors {
        Color Background, Text;
    };

    void Awake() override { Buttons(); }

    std::vector<Ref<UiButton>> buttons;
    std::vector<Colors> original;
};

/// Makes the button beside it click audibly.
class MenuButton final : public Component, public IPointerHandler {
public:
    AmbitGuid ClickSoundOverride;

    static void Describe(TypeInfo<MenuButton>& type);

private:
    bool OnPointer(PointerAction action, PointerEvent& event) override;
};

/// Makes the slider beside it sound as it is taken and let go.
class MenuSlider final : public Component, public IPointerHandler {
public:
    Signal<> OnReleased;

private:
    bool OnPointer(PointerAction action, PointerEvent& event) override;
};

/// A panel that an animator opens and closes by its integer "state".
class MenuPanel final : public Component {
public:
    Ref<engine::Animator> Animator;

    static void Describe(TypeInfo<MenuPanel>& type);

    void Open(bool suppressAudio = false);
    void Close();
};

}
