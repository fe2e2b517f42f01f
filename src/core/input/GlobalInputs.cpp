/*
 * Describes the run-wide input values by name for reflection, and takes a snapshot of them from
 * the harness, the clock, the core settings and the current screen. The snapshot does not follow
 * later changes.
 */
#include "core/input/GlobalInputs.h"

#include "core/harness/GameHarness.h"
#include "engine/render/DisplayInfo.h"

namespace vessen::inline core {

void GlobalInputs::Describe(TypeInfo<GlobalInputs>& type) {
    type.Field("InputMode", &GlobalInputs::InputMode)
        .Field("FixedTimeStep", &GlobalInputs::FixedTimeStep)
        .Field("TrackingOriginMode", &GlobalInputs::TrackingOriginMode)
        .Field("UseLeftHandedControls", &GlobalInputs::UseLeftHandedControls)
        .Field("PrimaryScreenRefreshRate", &GlobalInputs::PrimaryScreenRefreshRate)
        .Field("PrimaryScreenWidth", &GlobalInputs::PrimaryScreenWidth)
        .Field("PrimaryScreenHeight", &GlobalInputs::PrimaryScreenHeight);
}

GlobalInputs GlobalInputs::Live() {
    const GameHarness& harness = *GameHarness::Instance();
    const ScreenResolution screen = DisplayInfo::CurrentScreen();
    // Filled by position, so the order must match the struct's members. Swapping the width and
    // height, both floats, would still compile.
    return {harness.GlobalInputMode(),
            Time::FixedDeltaTime(),
            harness.TrackingOriginMode(),
            VessenCoreSettings::Get().UseLeftHandedControls,
            static_cast<float>(screen.RefreshRate),
            static_cast<float>(screen.Width),
            static_cast<float>(screen.Height)};
}

}
