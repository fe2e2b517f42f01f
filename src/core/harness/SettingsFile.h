#pragma once

#include "engine/reflect/ClassInfo.h"

namespace vessen::inline core {

/// Lays the file named after a settings class over an instance of it. What cannot be read, be it one value or the
/// whole file, is logged and keeps its default. False when nothing was read.
bool ReadSettingsFile(const ClassInfo& type, void* settings);

}
