#pragma once

#include "engine/reflect/Value.h"

namespace vessen::inline engine {

/// A few values that belong to no save profile, kept in "Preferences.json" in the data folder.
namespace Preferences {

bool HasKey(std::string_view key);
/// The fallback when there is no such key or it holds another kind.
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
/// Written at once. A failure is logged, and the value still holds for this run.
void Set(std::string_view key, Value value);

}

}
