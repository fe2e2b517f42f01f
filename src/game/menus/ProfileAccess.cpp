/*
 * Reads and changes profiles for the menus, through the live store if there is a save manager and
 * through the file otherwise. Read turns any standard exception into an empty result, ReadActive
 * replaces that with an empty state fit for showing, and Change does nothing instead.
 */
#include "game/menus/ProfileAccess.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "game/level_select/LevelSelectSphere.h"
#include "game/menus/MainMenuPanels.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline game::ProfileAccess {
namespace {

// A type of its own, so that the service lookup by type finds this set and no other.
struct ReportedFolders : std::set<Path> {};

/// What the slots show and starting asks of a profile, decoded so that a damaged value is found before it is shown.
void DecodeWhatTheMenuShows(const SaveState& state) {
    // The values are thrown away; what matters is that a failed decoding throws here, inside
    // Read's try block.
    state.GetGlobal<int>(MainMenuPanels::ClockFrameKey);
    state.GetGlobal<std::string>(PlatformManager::CurrentPlatformKey);
    state.GetGlobal<int>(LevelSelectSphere::ActivatedPlatformsCountKey);
    state.GetGlobal<float>(SaveManager::SaveKeyTotalPlayTime);
}

}

std::optional<SaveState> Read(const Path& folder) {
    try {
        SaveState state;
        state.ReadFromProfile(folder);
        DecodeWhatTheMenuShows(state);
        state.GiveWayToPrevious(folder);
        return state;
    } catch (const std::exception& error) {
        // The insertion succeeds once per folder, so refreshing the menu does not repeat the
        // error.
        if (Service<ReportedFolders>().insert(folder).second)
            Log::Error("(SaveSlotPanel) The save in [{}] is damaged: {}", folder.string(), error.what());
        return std::nullopt;
    }
}

SaveState ReadActive() {
    if (const Ref<SaveManager> manager = SaveManager::Instance())
        return manager->CurrentSaveState;
    return Read(GameHarness::Instance()->SaveProfileFolder).value_or(SaveState());
}

void Change(const std::function<void(SaveState&)>& change) {
    const auto apply = [&](SaveState& state) {
        change(state);
        state.WriteToProfile();
    };
    // The live store is changed in place. For a damaged file the empty state of ReadActive would
    // be wrong here, as writing it would replace the file with little more than this one change.
    if (const Ref<SaveManager> manager = SaveManager::Instance())
        apply(manager->CurrentSaveState);
    else if (std::optional<SaveState> stored = Read(GameHarness::Instance()->SaveProfileFolder))
        apply(*stored);
}

}
