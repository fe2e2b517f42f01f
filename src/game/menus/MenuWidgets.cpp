/*
 * Gives the menus their shared widgets: a row of choices, click and drag sounds, and panels driven
 * by an animator. ButtonSelector gathers its child buttons on first use, numbers them in the order
 * found, and on a click recolours them before emitting the number. The others turn pointer events
 * or calls into sounds, a release signal or an animator state.
 */
#include "game/menus/MenuWidgets.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "engine/animation/Animator.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/UiImage.h"

namespace vessen::inline game {

VESSEN_REGISTER(ButtonSelector);
VESSEN_REGISTER(MenuButton);
VESSEN_REGISTER(MenuSlider);
VESSEN_REGISTER(MenuPanel);

void ButtonSelector::Describe(TypeInfo<ButtonSelector>& type) {
    type.Field("BgColorSelected", &ButtonSelector::BgColorSelected)
        .Field("TextColorSelected", &ButtonSelector::TextColorSelected);
}

// Gathers on demand, since SetSelected may be called before this component's Awake. Later calls
// return early; gathering twice would subscribe to the clicks twice and could take selected
// colours for the original ones.
const std::vector<Ref<UiButton>>& ButtonSelector::Buttons() {
    if (!buttons.empty())
        return buttons;
    buttons = GetComponentsInChildren<UiButton>(Inactive::Include);
    for (int index = 0; const Ref<UiButton>& button : buttons) {
        original.push_back(
            {button->GetComponent<UiImage>()->GetColor(), button->GetComponentInChildren<TextBlock>()->GetColor()});
        // The counter is captured by value as it advances, so the first button keeps 0 and the
        // second 1, matching their places in buttons and original.
        button->OnClick.Subscribe(this, [this, clicked = index++] {
            SetSelected(clicked);
            OnSelectButton.Emit(clicked);
        });
    }
    return buttons;
}

void ButtonSelector::SetSelected(int index) {
    for (size_t i = 0; i < Buttons().size(); ++i) {
        // The comparison is between signed and unsigned, so -1 matches no button and all get their
        // original colours. With index 1 of three, buttons 0 and 2 are restored.
        const Colors colors = std::cmp_equal(i, index) ? Colors{BgColorSelected, TextColorSelected} : original[i];
        buttons[i]->GetComponent<UiImage>()->SetColor(colors.Background);
        // Hidden texts too: a slot's texts take turns while it stays selected.
        for (const Ref<TextBlock>& text : buttons[i]->GetComponentsInChildren<TextBlock>(Inactive::Include))
            text->SetColor(colors.Text);
    }
}

void MenuButton::Describe(TypeInfo<MenuButton>& type) {
    type.Field("ClickSoundOverride", &MenuButton::ClickSoundOverride);
}

bool MenuButton::OnPointer(PointerAction action, PointerEvent&) {
    if (action != PointerAction::Click)
        return false;
    FmodAudio::PlayOneShot(ClickSoundOverride.IsEmpty() ? AmbitGuid::Of(FmodEvents::UI_MenuSelection)
                                                        : ClickSoundOverride);
    return true;
}

bool MenuSlider::OnPointer(PointerAction action, PointerEvent&) {
    if (action == PointerAction::Down) {
        FmodAudio::PlayOneShot(FmodEvents::UI_MenuDragSelect);
    } else if (action == PointerAction::Up) {
        FmodAudio::PlayOneShot(FmodEvents::UI_MenuDragDeselect);
        // Emitted on the pointer's release, when a listener can read the slider's final value.
        OnReleased.Emit();
    }
    return action == PointerAction::Down || action == PointerAction::Up;
}

void MenuPanel::Describe(TypeInfo<MenuPanel>& type) {
    type.Field("Animator", &MenuPanel::Animator);
}

void MenuPanel::Open(bool suppressAudio) {
    Animator->SetInteger("state", 1);
    if (!suppressAudio)
        FmodAudio::PlayOneShot(FmodEvents::UI_Pause);
}

void MenuPanel::Close() {
    Animator->SetInteger("state", 0);
    FmodAudio::PlayOneShot(FmodEvents::UI_Pause);
}

}
