#pragma once

#include "core/harness/RunPreferences.h"
#include "engine/xr/XRLoader.h"

namespace vessen::inline core {

/// The run-wide values that recorded input only makes sense with.
struct GlobalInputs {
    core::InputMode InputMode = core::InputMode::VR;
    float FixedTimeStep = 0.0f;  ///< s
    TrackingOriginModeFlags TrackingOriginMode = TrackingOriginModeFlags::Unknown;
    bool UseLeftHandedControls = false;
    float PrimaryScreenRefreshRate = 0.0f;  ///< Hz
    float PrimaryScreenWidth = 0.0f;        ///< pixels
    float PrimaryScreenHeight = 0.0f;       ///< pixels

    static void Describe(TypeInfo<GlobalInputs>& type);
    /// As they are in this run, now.
    static GlobalInputs Live();
};

}
