#include "game/menus/ProfileAccess.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"

namespace vessen::inline game::ProfileAccess {
namespace {

struct ReportedFolders : std::set<Path> {};

}

std::optional<SaveState> Read(const Path& folder) {
    try {
        SaveState state;
        state.ReadFromProfile(folder);
        return state;
    } catch (const std::exception& error) {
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
    if (const Ref<SaveManager> manager = SaveManager::Instance())
        apply(manager->CurrentSaveState);
    else if (std::optional<SaveState> stored = Read(GameHarness::Instance()->SaveProfileFolder))
        apply(*stored);
}

}
