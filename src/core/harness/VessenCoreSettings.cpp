/*
 * Holds the settings a run is started with and turns the chosen time scale into a number. The
 * first Get loads them from the settings file, turns off a frame rate override without a rate and
 * stores the result in a shared optional; later calls return that same object. SetSettingsOverride
 * fills the same optional, and when called before the first Get it keeps the file from being read.
 */
#include "core/harness/VessenCoreSettings.h"

#include "core/debug/Charting.h"
#include "core/harness/GameHarness.h"
#include "core/harness/Paths.h"
#include "core/harness/SettingsFile.h"

namespace vessen::inline core {
namespace {

VessenCoreSettings Load() {
    // The defaults stand first, so a missing file or a value that fails to read leaves a usable
    // one.
    VessenCoreSettings settings;
    if (!ReadSettingsFile(ClassOf<VessenCoreSettings>(), &settings))
        Log::Info("Created fresh VessenCoreSettings");
    // SettingsReader does not log a frame rate it cannot read, as a disabled override holds 0. An
    // enabled one still at 0 is therefore reported here and turned off, since RefreshRate would
    // throw for it.
    if (settings.OverrideFramerate.Enabled && settings.OverrideFramerate.Framerate == RuntimeFramerate{}) {
        Log::Error("[OverrideFramerate] has no valid [Framerate], so the display's rate is used.");
        settings.OverrideFramerate.Enabled = false;
    }
    return settings;
}

}

void VessenCoreSettings::FramePauseToggle::Describe(TypeInfo<FramePauseToggle>& type) {
    type.Field("Enabled", &FramePauseToggle::Enabled)
        .Field("DisableOnPause", &FramePauseToggle::DisableOnPause)
        .Field("FrameToPauseOn", &FramePauseToggle::FrameToPauseOn);
}

void VessenCoreSettings::FastForwardToToggle::Describe(TypeInfo<FastForwardToToggle>& type) {
    type.Field("Enabled", &FastForwardToToggle::Enabled).Field("Frame", &FastForwardToToggle::Frame);
}

void VessenCoreSettings::FramerateToggle::Describe(TypeInfo<FramerateToggle>& type) {
    type.Field("Enabled", &FramerateToggle::Enabled).Field("Framerate", &FramerateToggle::Framerate);
}

// ReadSettingsFile fills the settings through these fields, so a new member needs an entry here to
// be read from the file.
void VessenCoreSettings::Describe(TypeInfo<VessenCoreSettings>& type) {
    type.Field("RuntimePreference", &VessenCoreSettings::RuntimePreference)
        .Field("TrackingSpace", &VessenCoreSettings::TrackingSpace)
        .Field("InputMode", &VessenCoreSettings::InputMode)
        .Field("UseLeftHandedControls", &VessenCoreSettings::UseLeftHandedControls)
        .Field("TimeScaleOption", &VessenCoreSettings::TimeScaleOption)
        .Field("PauseOnFrame", &VessenCoreSettings::PauseOnFrame)
        .Field("FastForwardToFrame", &VessenCoreSettings::FastForwardToFrame)
        .Field("PlayFromBeginningOfGame", &VessenCoreSettings::PlayFromBeginningOfGame)
        .Field("SkipPreIntro", &VessenCoreSettings::SkipPreIntro)
        .Field("LogFixedUpdateFPS", &VessenCoreSettings::LogFixedUpdateFPS)
        .Field("PlayInSceneView", &VessenCoreSettings::PlayInSceneView)
        .Field("RunTestsInFastForward", &VessenCoreSettings::RunTestsInFastForward)
        .Field("RunTestsInRecordMode", &VessenCoreSettings::RunTestsInRecordMode)
        .Field("AutoPauseWhenHeadsetOff", &VessenCoreSettings::AutoPauseWhenHeadsetOff)
        .Field("AuthoringModeEnabled", &VessenCoreSettings::AuthoringModeEnabled)
        .Field("RecordVideoOfSession", &VessenCoreSettings::RecordVideoOfSession)
        .Field("StressTestSaving", &VessenCoreSettings::StressTestSaving)
        .Field("RunPerformanceTest", &VessenCoreSettings::RunPerformanceTest)
        .Field("ChartTimeMode", &VessenCoreSettings::ChartTimeMode)
        .Field("EnabledChartLoggers", &VessenCoreSettings::EnabledChartLoggers)
        .Field("StartWithUserData", &VessenCoreSettings::StartWithUserData)
        .Field("OverwriteUserData", &VessenCoreSettings::OverwriteUserData)
        .Field("OverrideFramerate", &VessenCoreSettings::OverrideFramerate)
        .Field("AllowDeveloperWindow", &VessenCoreSettings::AllowDeveloperWindow);
}

VessenCoreSettings& VessenCoreSettings::Get() {
    auto& settings = Service<std::optional<VessenCoreSettings>>();
    // Load finishes before emplace stores anything, so its check of the frame rate is done by the
    // time the settings are shared.
    return settings ? *settings : settings.emplace(Load());
}

void VessenCoreSettings::SetSettingsOverride(VessenCoreSettings settings) {
    Service<std::optional<VessenCoreSettings>>() = std::move(settings);
}

std::vector<std::string> VessenCoreSettings::GetAvailableSaveFolders() {
    // The folder names that follow come sorted from Subfolders; with no folder there, this entry
    // stands alone.
    std::vector<std::string> names{"Create New"};
    for (const Path& folder : Subfolders(Paths::Absolute().UserDataParent))
        names.push_back(folder.filename());
    return names;
}

std::vector<std::string> VessenCoreSettings::GetAllLoggers() {
    std::vector<std::string> labels;
    for (const ChartLogger* logger : ChartLogger::LoggersAvailable())
        labels.push_back(logger->GetLabel());
    return labels;
}

float VessenCoreSettings::TimeScale() const {
    switch (TimeScaleOption) {
    case TimeScaleOptions::FPS1:
        // Dividing by the steps in a game second leaves the wanted steps in a real one: at a
        // target of 90, a scale of 1/90 gives 90 * 1/90 = 1 step, and FPS5 gives 5.
        return 1.0f / GameHarness::FixedFPSTarget();
    case TimeScaleOptions::FPS5:
        return 5.0f / GameHarness::FixedFPSTarget();
    case TimeScaleOptions::HalfSpeed:
        return 0.5f;
    case TimeScaleOptions::Normal:
        return 1.0f;
    case TimeScaleOptions::TwiceSpeed:
        return 2.0f;
    case TimeScaleOptions::FourTimesSpeed:
        return 4.0f;
    case TimeScaleOptions::FastForward:
        return 90.0f;
    }
    // Reached only with a value that is no member, since each member returns above. Without a
    // default case, compilers can warn when a new member is left out.
    throw Error("[{}] is not a time scale option.", EnumName(TimeScaleOption));
}

}
