#pragma once

#include "core/serialization/SaveState.h"

/// How menus reach a profile: the save manager's live store in the game, and the file itself in the main menu.
namespace vessen::inline game::ProfileAccess {

/// None for a damaged file, which is logged once.
std::optional<SaveState> Read(const Path& folder);
/// A copy of the active profile; empty when it is damaged.
SaveState ReadActive();
/// Changes the active profile as it is at this moment, and writes it. A damaged one is left alone.
void Change(const std::function<void(SaveState&)>& change);

template <class T>
void Store(std::string_view key, const T& value) {
    Change([&](SaveState& state) { state.PutGlobal(key, value); });
}

}
