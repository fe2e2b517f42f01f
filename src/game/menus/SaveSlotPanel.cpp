/*
 * Lets the player choose, inspect and clear save slots, where the folders on disk are the record
 * of which slots exist. Choosing a slot points the harness at its folder, then redraws this panel
 * and the rest of the main menu. Clearing takes two clicks, renames the folder away, deletes it
 * and makes an empty one in its place. UpdateUi lists the folders afresh each time, so it must run
 * after any change to them.
 */
#include "game/menus/SaveSlotPanel.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "engine/reflect/Guard.h"
#include "engine/ui/TextBlock.h"
#include "game/menus/ProfileAccess.h"
#include "game/menus/VolumePanel.h"
#include "game/platforms/PlatformNameTable.h"

namespace vessen::inline game {
namespace fs = std::filesystem;
namespace {

/// A cleared profile's folder is first renamed to this ending, so that a slot is never found half deleted.
constexpr std::string_view ClearedEnding = ".cleared";

Path FolderOf(int slot) {
    return GameHarness::Instance()->UserDataFolder.ProfileOfSlot(slot);
}

/// What clears that were cut short left behind.
void RemoveCleared() {
    // With an error code given, a parent folder that does not exist yields an empty loop instead
    // of an exception.
    std::error_code missing;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(GameHarness::Instance()->SaveProfileParent(), missing))
        if (entry.path().filename().string().ends_with(ClearedEnding))
            Guard(nullptr, "removing a cleared save slot", [&] { fs::remove_all(entry.path()); });
}

/// Days, hours and minutes.
std::string PlayTime(const SaveState& profile) {
    const int minutes =
        std::max(TruncateToInt(profile.GetGlobal<float>(SaveManager::SaveKeyTotalPlayTime).value_or(0.0f) / 60.0f), 0);
    // A stored 93784 seconds is 1563 whole minutes: 1 day, 26 hours less the 24 of that day, and 3
    // minutes, shown as 01:02:03.
    return fmt::format("{:02}:{:02}:{:02}", minutes / (24 * 60), minutes / 60 % 24, minutes % 60);
}

// The line carries its own line break, so without a save file it vanishes from the summary
// together with the break.
std::string LastPlayedLine(const Path& folder) {
    std::error_code missing;
    const auto written = fs::last_write_time(SaveState::GetSaveFilePath(folder), missing);
    if (missing)
        return {};
    return fmt::format("Last played: {}\n", SaveState::DescribeTime(written));
}

}

VESSEN_REGISTER(SaveSlotButton);
VESSEN_REGISTER(SaveSlotPanel);

void SaveSlotButton::Describe(TypeInfo<SaveSlotButton>& type) {
    type.Field("NewSaveSlot", &SaveSlotButton::NewSaveSlot)
        .Field("SaveGame", &SaveSlotButton::SaveGame)
        .Field("Metadata", &SaveSlotButton::Metadata);
}

void SaveSlotPanel::Describe(TypeInfo<SaveSlotPanel>& type) {
    type.Field("Selector", &SaveSlotPanel::Selector)
        .Field("DeleteButton", &SaveSlotPanel::DeleteButton)
        .Field("SaveSlotSummaryText", &SaveSlotPanel::SaveSlotSummaryText)
        .Field("PlatformNameTable", &SaveSlotPanel::PlatformNameTable)
        .Field("MainMenuPanels", &SaveSlotPanel::MainMenuPanels);
    // That panel gives a new profile its file, which would read as having been played.
    type.ExecuteBefore<VolumePanel>();
}

std::map<int, Path> SaveSlotPanel::SaveProfiles() {
    std::map<int, Path> profiles;
    std::error_code missing;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(GameHarness::Instance()->SaveProfileParent(), missing)) {
        // Names that stand for no slot are passed over, as are plain files. The map keeps the
        // slots in ascending order.
        if (const auto slot = UserData::SlotOfProfile(entry.path().filename().string()); slot && entry.is_directory())
            profiles[*slot] = entry;
    }
    return profiles;
}

int SaveSlotPanel::GetCurrentSaveSlot() {
    // Asks the file system whether both paths are the same folder, so a different spelling still
    // matches. A folder that is missing counts as no match.
    for (const auto& [slot, folder] : SaveProfiles())
        if (std::error_code missing; fs::equivalent(folder, GameHarness::Instance()->SaveProfileFolder, missing))
            return slot;
    Log::Error("(SaveSlotPanel) Couldn't identify save slot.");
    return 0;
}

void SaveSlotPanel::Awake() {
    Selector->OnSelectButton.Subscribe(this, [this](int slot) { ChooseSlot(slot); });
    DeleteButton->OnClick.Subscribe(this, [this] { OnDeleteClicked(); });
    // Leftovers go before the first drawing, which lists the same parent folder.
    RemoveCleared();
    UpdateUi();
}

void SaveSlotPanel::ChooseSlot(int slot) {
    Path& active = GameHarness::Instance()->SaveProfileFolder;
    // Choosing the active slot again changes nothing and leaves a pending confirmation standing.
    if (active == FolderOf(slot))
        return;
    // The folder has to exist before UpdateUi runs, as GetCurrentSaveSlot searches among existing
    // folders.
    Files::CreateFolders(FolderOf(slot));
    active = FolderOf(slot);
    // A confirmation asked for one slot must not carry over, or the next click would clear the
    // newly chosen one.
    deleteButtonConfirming = false;
    // Drawn before the other panels refresh: the volume panel gives a new profile its file, and
    // the summary would then show a time of last play.
    UpdateUi();
    MainMenuPanels->UpdateSettingsUi();
}

void SaveSlotPanel::OnDeleteClicked() {
    // The first click sets the flag and just changes the label; the second resets it and goes on
    // to clear.
    deleteButtonConfirming = !deleteButtonConfirming;
    if (deleteButtonConfirming)
        return UpdateUi();
    const Path folder = FolderOf(GetCurrentSaveSlot());
    // Renamed in one step, the slot is either whole or gone; what is deleted after is no longer a profile.
    Guard(this, "clearing the save slot", [&] {
        Files::MoveAway(folder, folder.string() + std::string(ClearedEnding));
        RemoveCleared();
        // The active path still points here, so an empty folder takes the old one's place and the
        // slot remains the current one.
        Files::CreateFolders(folder);
    });
    UpdateUi();
    MainMenuPanels->UpdateSettingsUi();
}

void SaveSlotPanel::UpdateUi() {
    const std::map<int, Path> profiles = SaveProfiles();
    // Buttons and slots share their numbering from 0, so the order of the buttons decides which
    // folder each stands for.
    for (int slot = 0; const Ref<UiButton>& button : Selector->Buttons()) {
        const SaveSlotButton& parts = *button->GetComponent<SaveSlotButton>();
        const bool used = profiles.contains(slot);
        parts.SaveGame->SetActive(used);
        parts.NewSaveSlot->SetActive(!used);
        if (used) {
            button->Label->SetText(fmt::format("Save {}", slot + 1));
            // A damaged profile is shown as an empty one, with a play time of 00:00:00, and its
            // slot still counts as used.
            parts.Metadata->SetText(PlayTime(ProfileAccess::Read(profiles.at(slot)).value_or(SaveState())));
        }
        ++slot;
    }

    const int current = GetCurrentSaveSlot();
    Selector->SetSelected(current);
    // The current slot falls back to 0 when none matches, and that slot may have no folder, so it
    // is looked up before use.
    SaveSlotSummaryText->SetText(profiles.contains(current) ? Summary(current, profiles.at(current)) : "New Save Slot");
    DeleteButton->Label->SetText(deleteButtonConfirming ? "Confirm Delete?" : "Clear Save Slot");
}

std::string SaveSlotPanel::Summary(int slot, const Path& folder) const {
    const SaveState profile = ProfileAccess::Read(folder).value_or(SaveState());
    // A profile with no known room gives no entry, and the title then ends after the slot's
    // number.
    const auto room =
        PlatformNameTable->FindByReferenceName(profile.GetGlobal<std::string>("CurrentPlatform").value_or(""));
    const std::string restored = profile.RestoredFrom() ? fmt::format("Restored from the save of {}\n",
                                                                      SaveState::DescribeTime(*profile.RestoredFrom()))
                                                        : "";
    // The name table has a line for each room of the game, so its length is the number there are to unlock.
    return fmt::format("<size=150%>Save Slot {}{}</size> \n\n{}/{} rooms unlocked\n{}\n{}Total time played: {}\n",
                       slot + 1, room ? ": " + room->DisplayName : "",
                       profile.GetGlobal<int>("ActivatedPlatformsCount").value_or(0), PlatformNameTable->Entries.size(),
                       LastPlayedLine(folder), restored, PlayTime(profile));
}

}
