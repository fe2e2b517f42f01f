/*
 * Shows one chosen option as a caption and opens a list of buttons to choose another. Open builds
 * one button for each option from the template; clicking one closes the list and calls SetValue.
 * ShowChoice keeps the index in range and sets the caption, and only SetValue announces a change.
 */
#include "engine/ui/UiDropdown.h"

namespace vessen::inline engine {

VESSEN_REGISTER(UiDropdown);

void UiDropdown::Describe(TypeInfo<UiDropdown>& type) {
    type.Extends<Widget>().Field("Options", &UiDropdown::options).Field("Value", &UiDropdown::chosen);
    type.Field("Caption", &UiDropdown::Caption).Field("List", &UiDropdown::List);
    type.Field("ItemTemplate", &UiDropdown::ItemTemplate).Field("OnValueChanged", &UiDropdown::OnValueChanged);
}

void UiDropdown::SetOptions(std::vector<std::string> value) {
    options = std::move(value);
    // Closed because its buttons were made from the old options; the next opening builds new ones.
    List->SetActive(false);
    ShowChoice(chosen);
}

void UiDropdown::SetValue(int index) {
    const int before = chosen;
    ShowChoice(index);
    // Compared after the clamp: with three options and the last one chosen, SetValue(9) announces
    // nothing.
    if (chosen != before)
        OnValueChanged.Emit(chosen);
}

bool UiDropdown::OnPointer(PointerAction action, PointerEvent& event) {
    // A press inside the list deselects it too, and must not close it.
    if (action == PointerAction::Deselect && !IsHovered())
        List->SetActive(false);
    return Widget::OnPointer(action, event);
}

void UiDropdown::OnDisable() {
    Widget::OnDisable();
    List->SetActive(false);
}

void UiDropdown::OnClicked() {
    if (List->IsActiveSelf())
        List->SetActive(false);
    else
        Open();
}

void UiDropdown::ShowChoice(int index) {
    // Without options the upper bound would be -1, so the index rests at 0 and is not used to look
    // anything up.
    chosen = options.empty() ? 0 : Clamp(index, 0, static_cast<int>(options.size()) - 1);
    Caption->SetText(options.empty() ? "" : options[chosen]);
}

void UiDropdown::Open() {
    // Old buttons are destroyed here and not on closing, since a click closes the list from within
    // the button's own event.
    for (const Ref<UiButton>& item : std::exchange(items, {}))
        DestroyImmediate(item->GetGameObject());
    for (const std::string& option : options) {
        const Ref<UiButton> item =
            Instantiate(ItemTemplate, {.Parent = ItemTemplate->GetTransform().Parent(), .Active = true});
        item->GetGameObject().SetName(option);
        item->Label->SetText(option);
        // The index is taken before the button joins the list, so it equals the option's position.
        item->OnClick.Subscribe(this, [this, index = static_cast<int>(items.size())] {
            // The list closes first, so those who hear of the new value find it closed.
            List->SetActive(false);
            SetValue(index);
        });
        items.push_back(item);
    }
    List->SetActive(true);
}

}
