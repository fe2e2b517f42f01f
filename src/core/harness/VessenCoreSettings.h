#pragma once

#include "core/harness/RunPreferences.h"
#include "engine/reflect/TypeInfo.h"

namespace vessen::inline core {

/// How a run is set up. Read once from "VessenCoreSettings.json" in the settings folder, and never written.
struct VessenCoreSettings {
    /// FPS1 and FPS5 are one and five fixed steps in a real second.
    enum class TimeScaleOptions { FPS1, FPS5, HalfSpeed, Normal, TwiceSpeed, FourTimesSpeed, FastForward };
    VESSEN_NESTED_ENUM(TimeScaleOptions, FPS1, FPS5, HalfSpeed, Normal, TwiceSpeed, FourTimesSpeed, FastForward);

    enum class ChartTimingMode { Realtime, FrameCount };
    VESSEN_NESTED_ENUM(ChartTimingMode, Realtime, FrameCount);

    struct FramePauseToggle {
        bool Enabled = false;
        bool DisableOnPause = false;
        int FrameToPauseOn = 0;

        static void Describe(TypeInfo<FramePauseToggle>& type);
    };

    struct FastForwardToToggle {
        bool Enabled = false;
        int Frame = 0;

        static void Describe(TypeInfo<FastForwardToToggle>& type);
    };

    struct FramerateToggle {
        bool Enabled = false;
        RuntimeFramerate Framerate{};

        static void Describe(TypeInfo<FramerateToggle>& type);
    };

    RuntimeType RuntimePreference = RuntimeType::VR;
    TrackingSpacePreference TrackingSpace = TrackingSpacePreference::RoomScale;
    InputModePreference InputMode = InputModePreference::Default;
    bool UseLeftHandedControls = false;
    /// A change holds from the next fixed step.
    TimeScaleOptions TimeScaleOption = TimeScaleOptions::Normal;
    FramePauseToggle PauseOnFrame;
    FastForwardToToggle FastForwardToFrame;
    /// Off: the tutorial counts as done and the gates between the acts do not apply.
    bool PlayFromBeginningOfGame = true;
    bool SkipPreIntro = false;
    bool LogFixedUpdateFPS = false;
    bool PlayInSceneView = false;
    bool RunTestsInFastForward = true;
    bool RunTestsInRecordMode = false;
    bool AutoPauseWhenHeadsetOff = true;
    /// Built-in clones may be deleted, and new recordings count as built-in.
    bool AuthoringModeEnabled = false;
    bool RecordVideoOfSession = false;
    /// Saves every 60 fixed steps.
    bool StressTestSaving = false;
    bool RunPerformanceTest = false;
    ChartTimingMode ChartTimeMode = ChartTimingMode::Realtime;
    std::vector<std::string> EnabledChartLoggers;
    /// The name of a user-data folder to start from a copy of; or from itself, with OverwriteUserData.
    std::string StartWithUserData;
    bool OverwriteUserData = false;
    /// Replaces the display's rate as the rate of fixed steps.
    FramerateToggle OverrideFramerate;
    bool AllowDeveloperWindow = false;

    static void Describe(TypeInfo<VessenCoreSettings>& type);

    /// Changes made through it last for the run.
    static VessenCoreSettings& Get();
    static void SetSettingsOverride(VessenCoreSettings settings);
    /// The choices for StartWithUserData: "Create New", then the folders' names.
    static std::vector<std::string> GetAvailableSaveFolders();
    /// The choices for EnabledChartLoggers: one label for each chart channel.
    static std::vector<std::string> GetAllLoggers();

    /// Game seconds in a real second.
    float TimeScale() const;
};

}
