#pragma once

#include "engine/system/SystemInfo.h"

namespace vessen::inline engine {

struct ScreenResolution {
    int Width = 0, Height = 0;  ///< pixels
    int RefreshRate = 0;        ///< Hz
};

namespace DisplayInfo {

/// The primary monitor's; all zero without a window.
ScreenResolution CurrentScreen();
/// The GPU and what it can do, for logs.
std::vector<SystemInfo::Fact> GraphicsFacts();

}

}
