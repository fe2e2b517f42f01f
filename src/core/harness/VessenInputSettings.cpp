/*
 * Holds the recording and playback settings and answers questions about the session in progress.
 * Get loads them once, into an optional that SetSettingsOverride can fill beforehand. The frame
 * methods count in fixed steps and ask the harness and the input system, both of which may be
 * absent. OnRecordStateChanged and SetCurrentFrame change the core settings rather than these, so
 * their effects show through VessenCoreSettings::Get.
 */
#include "core/harness/VessenInputSettings.h"

#include "core/harness/GameHarness.h"
#include "core/harness/SettingsFile.h"
#include "core/input/VessenInputSystem.h"
#include "engine/scene/Scene.h"

namespace vessen::inline core {

void DeterminismSettings::FrameRange::Describe(TypeInfo<FrameRange>& type) {
    type.Field("Enabled", &FrameRange::Enabled).Field("Start", &FrameRange::Start).Field("End", &FrameRange::End);
}

void DeterminismSettings::Describe(TypeInfo<DeterminismSettings>& type) {
    type.Field("Enabled", &DeterminismSettings::Enabled)
        .Field("LimitFrameRange", &DeterminismSettings::LimitFrameRange)
        .Field("DumpTransforms", &DeterminismSettings::DumpTransforms)
        .Field("DumpScenes", &DeterminismSettings::DumpScenes)
        .Field("DumpExtras", &DeterminismSettings::DumpExtras);
}

void VessenInputSettings::Describe(TypeInfo<VessenInputSettings>& type) {
    type.Field("RecordState", &VessenInputSettings::RecordState)
        .Field("RecordingToPlay", &VessenInputSettings::RecordingToPlay)
        .Field("RecordAfterPlaybackFinishes", &VessenInputSettings::RecordAfterPlaybackFinishes)
        .Field("SaveIntoExistingPlayback", &VessenInputSettings::SaveIntoExistingPlayback)
        .Field("UpdateCurrentFrameIndicatorInRealtime", &VessenInputSettings::UpdateCurrentFrameIndicatorInRealtime)
        .Field("DeterminismDebugging", &VessenInputSettings::DeterminismDebugging);
}

VessenInputSettings& VessenInputSettings::Get() {
    auto& settings = Service<std::optional<VessenInputSettings>>();
    // The defaults are put in place first and the file is read over them, so a failed read still
    // leaves settings to return. Later calls stop at the first test.
    if (!settings && !ReadSettingsFile(ClassOf<VessenInputSettings>(), &settings.emplace()))
        Log::Info("Created fresh VessenInputSettings");
    return *settings;
}

void VessenInputSettings::SetSettingsOverride(VessenInputSettings settings) {
    Service<std::optional<VessenInputSettings>>() = std::move(settings);
}

int VessenInputSettings::CurrentFrame() {
    return GameHarness::Instance() ? GameHarness::FixedFrameCount() : 0;
}

void VessenInputSettings::SetCurrentFrame(int frame) {
    // Replaces the whole toggle, so a frame asked for earlier is dropped.
    VessenCoreSettings::Get().PauseOnFrame = {.Enabled = true, .DisableOnPause = true, .FrameToPauseOn = frame};
}

int VessenInputSettings::MaxFramesInRecording() const {
    constexpr int Stride = 800;  // fixed steps
    const auto input = FindCached<VessenInputSystem>();
    if (!input || !input->IsInPlayback() || RecordState == SessionState::None)
        return 0;
    if (RecordState == SessionState::Playback && CurrentFrame() < input->PlaybackLength())
        return input->PlaybackLength();
    // The next multiple of Stride above the current step, so the range grows in jumps and not with
    // each step: step 799 gives 800, step 800 gives 1600. A replay of 500 steps gives 500 until
    // step 500, then 800.
    return (CurrentFrame() / Stride + 1) * Stride;
}

GlobalInputs VessenInputSettings::OverridingSessionInputs() {
    const auto input = FindCached<VessenInputSystem>();
    return input ? input->Globals() : GlobalInputs();
}

bool VessenInputSettings::ShowOverrideSessionInputs() const {
    return RecordState == SessionState::Playback && !RecordingToPlay.empty();
}

void VessenInputSettings::OnRecordStateChanged() const {
    if (RecordState == SessionState::Playback)
        return;
    VessenCoreSettings& core = VessenCoreSettings::Get();
    // A pause frame set for playback must not stay on for a run that replays nothing; the exchange
    // lets the message appear only when it was on.
    if (std::exchange(core.PauseOnFrame.Enabled, false))
        Log::Info("Disabling PauseOnFrame. We generally don't want to pause on a frame outside of playback.");
    // None ends here; the settings below are for recording alone.
    if (RecordState != SessionState::Recording)
        return;
    core.PlayInSceneView = false;
    core.TimeScaleOption = VessenCoreSettings::TimeScaleOptions::Normal;
    core.AutoPauseWhenHeadsetOff = true;
    Log::Info("Preparing session settings for recording/play. PlayInSceneView=false; TimeScaleOption={}; "
              "AutoPauseWhenHeadsetOff=true",
              EnumName(core.TimeScaleOption));
}

}
