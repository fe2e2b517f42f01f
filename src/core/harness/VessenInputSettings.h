#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline core {

struct GlobalInputs;

/// Whether a run records its input, replays a recording, or does neither.
enum class SessionState { Recording, Playback, None };
VESSEN_ENUM(SessionState, Recording, Playback, None);

/// What the determinism trace holds.
struct DeterminismSettings {
    /// In fixed steps.
    struct FrameRange {
        bool Enabled = false;
        int Start = 0;
        int End = 0;

        static void Describe(TypeInfo<FrameRange>& type);
    };

    bool Enabled = false;
    FrameRange LimitFrameRange;
    bool DumpTransforms = true;
    bool DumpScenes = true;
    bool DumpExtras = true;

    static void Describe(TypeInfo<DeterminismSettings>& type);
};

/// Read once from "VessenInputSettings.json" in the settings folder, and never written.
struct VessenInputSettings {
    /// Where stored recordings lie, below the data folder.
    static constexpr std::string_view RecordingsFolder = "User/InputRecordings";

    SessionState RecordState = SessionState::None;
    /// The name of a stored recording; empty for none.
    std::string RecordingToPlay;
    bool RecordAfterPlaybackFinishes = false;
    bool SaveIntoExistingPlayback = false;
    bool UpdateCurrentFrameIndicatorInRealtime = false;
    DeterminismSettings DeterminismDebugging;

    static void Describe(TypeInfo<VessenInputSettings>& type);

    /// Changes made through it last for the run.
    static VessenInputSettings& Get();
    static void SetSettingsOverride(VessenInputSettings settings);

    /// The fixed step's number, or 0 without a harness. Setting it asks for a pause at that step.
    static int CurrentFrame();
    static void SetCurrentFrame(int frame);
    /// The range of a slider over the replay's steps; 0 unless one is running.
    int MaxFramesInRecording() const;
    /// The input system's, or all zero without one.
    static GlobalInputs OverridingSessionInputs();
    bool ShowOverrideSessionInputs() const;
    /// Brings the core settings in line with a changed RecordState.
    void OnRecordStateChanged() const;
};

}
