#pragma once

#include "game/menus/MainMenuPanels.h"

namespace vessen::inline game {

class PlatformNameTable;

/// The parts of one slot's button.
class SaveSlotButton final : public Component {
public:
    /// Shown while the slot has no folder, and once it has one.
    Ref<GameObject> NewSaveSlot, SaveGame;
    /// Its play time.
    Ref<TextBlock> Metadata;

    static void Describe(TypeInfo<SaveSlotButton>& type);
};

/// Chooses the active profile, tells what it holds, and clears it when asked twice. A slot is a profile's folder.
class SaveSlotPanel final : public Component {
public:
    /// A button for each slot.
    Ref<ButtonSelector> Selector;
    Ref<UiButton> DeleteButton;
    Ref<TextBlock> SaveSlotSummaryText;
    Ref<game::PlatformNameTable> PlatformNameTable;
    Ref<game::MainMenuPanels> MainMenuPanels;

    static void Describe(TypeInfo<SaveSlotPanel>& type);
    /// By slot, as the folders are now.
    static std::map<int, Path> SaveProfiles();
    static int GetCurrentSaveSlot();

private:
    void Awake() override;
    void ChooseSlot(int slot);
    void OnDeleteClicked();
    void UpdateUi();
    std::string Summary(int slot, const Path& folder) const;

    bool deleteButtonConfirming = false;
};

}
