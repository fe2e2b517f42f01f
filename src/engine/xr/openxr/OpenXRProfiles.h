#pragma once

#include "engine/input/DeviceStates.h"
#include "engine/input/InputDevice.h"

namespace vessen::inline engine {

/// What the game asks of either hand's controller.
enum class HandAction {
    Pose,
    Rumble,
    Stick,
    Trigger,
    Grip,
    Primary,
    Secondary,
    StickClick,
    Menu,
    PrimaryTouched,
    TriggerTouched,
    Count
};

/// A kind of controller, and where its controls are.
struct OpenXRProfile {
    struct Binding {
        HandAction Action;
        /// Below the hand's path. Empty where that hand has none.
        std::string_view Left, Right = Left;
    };

    std::string ProfilePath;
    std::string_view Layout;
    InputDeviceDescription Description;
    std::vector<Binding> Bindings;
};

std::vector<OpenXRProfile> OpenXRProfiles();

}
