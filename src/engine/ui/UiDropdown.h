#pragma once

#include "engine/ui/UiButton.h"

namespace vessen::inline engine {

/// Shows one of its options, and opens a list of them all when clicked.
class UiDropdown final : public Widget {
public:
    Ref<TextBlock> Caption;
    /// Below it; active while it is open.
    Ref<GameObject> List;
    /// Inactive, inside the list. A copy for each option goes beside it.
    Ref<UiButton> ItemTemplate;
    Event<int> OnValueChanged;

    static void Describe(TypeInfo<UiDropdown>& type);

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> value);
    /// The index of the chosen option; 0 when there are none.
    int GetValue() const { return chosen; }
    void SetValue(int index);

    bool OnPointer(PointerAction action, PointerEvent& event) override;

private:
    void Awake() override { ShowChoice(chosen); }
    void OnDisable() override;
    void OnClicked() override;

    void ShowChoice(int index);
    void Open();

    std::vector<std::string> options;
    int chosen = 0;
    std::vector<Ref<UiButton>> items;
};

}
