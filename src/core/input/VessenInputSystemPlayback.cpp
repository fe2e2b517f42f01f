/*
 * Starts, advances and ends the replay of a stored recording. StartPlayback loads it, checks its
 * time step, builds a fake device for each recorded one, and only then changes the harness and the
 * session state. FixedUpdate next moves the machines frame by frame, and at the end FinishPlayback
 * returns the run to live input or goes on to record.
 */
#include "core/input/VessenInputSystem.h"

#include "engine/system/Engine.h"

namespace vessen::inline core {
namespace {

std::shared_ptr<ReplayInputMachine> BuildReplayMachine(const InputRecording& recording) {
    Log::Info("\tBuilding fake device with layout: [{}][{}]", recording.DeviceLayoutName, recording.DeviceVariants);
    // Caught only to log which device failed; the same exception then goes on to the caller and
    // ends the start of playback.
    try {
        return std::make_shared<ReplayInputMachine>(recording);
    } catch (const Error&) {
        Log::Error("Could not build fake device with layout: [{}][{}]", recording.DeviceLayoutName,
                   recording.DeviceVariants);
        throw;
    }
}

/// The fixed steps that a display can give, from 500 Hz down to 20 Hz, in seconds. Others would stall the game or
/// race it.
constexpr float LeastStep = 1.0f / 500.0f, MostStep = 1.0f / 20.0f;

}

void VessenInputSystem::StartPlayback(const std::string& name) {
    playback = InputRecordingAsset::Load(Engine::Current().Config().DataFolder, name).Deserialize();
    // Leaves the session state alone, so the run goes on with live input. What follows, and
    // FixedUpdate too, relies on at least one device.
    if (playback.Inputs.empty()) {
        Log::Warning("There were no devices captured in the selected recording!");
        return;
    }
    // The whole recording is checked before any of it is taken over.
    const float step = playback.Globals.FixedTimeStep;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The range is 0.002 to 0.05 s: a step of 1/90, about 0.011, passes, and 0.1 does not.
    if (!(step >= LeastStep && step <= MostStep))
        throw ContentError("The selected input recording has no fixed time step that a display can give: [{}] s.",
                           step);
    // Collected in a local list, so that a device that cannot be built leaves fakeDevices and the
    // harness untouched.
    std::vector<std::shared_ptr<ReplayInputMachine>> devices;
    for (const InputRecording& recording : playback.Inputs)
        devices.push_back(BuildReplayMachine(recording));
    AdoptRecordedGlobals();
    Log::Info("\tPlaying [{}] frames of captured input.", PlaybackLength());
    if (playback.RepoInfo)
        Log::Info("\tInput Recording captured on git commit: [{}] branch: [{}]", playback.RepoInfo->CommitSha,
                  playback.RepoInfo->BranchName);
    // Copied into the public member, where the scene loader would otherwise write its own timings
    // while recording.
    NonDeterminism = playback.NonDeterminism;
    fakeDevices = std::move(devices);
    // Last, so that a recording that cannot be played leaves the run on live input.
    sessionState = SessionState::Playback;
}

// Makes the run match the conditions of the recording. Time step and input mode are overridden
// where they differ, but a different screen size is only reported, and playback goes on.
void VessenInputSystem::AdoptRecordedGlobals() const {
    GameHarness& harness = *GameHarness::Instance();
    const GlobalInputs& recorded = playback.Globals;
    // One snapshot from before any override, so the warnings name the values that the run was set
    // up with.
    const GlobalInputs live = GlobalInputs::Live();
    if (recorded.FixedTimeStep != live.FixedTimeStep) {
        Log::Warning("The selected input recording has a different fixed time step [{:.10f}] than the setup fixed "
                     "timestep [{:.10f}]. Overriding the current time step, but note that you will likely see judder!",
                     recorded.FixedTimeStep, live.FixedTimeStep);
        harness.SetFixedTimeStep(recorded.FixedTimeStep);
        Log::Info("New FixedUpdate FPS: [{}]", GameHarness::FixedFPSTarget());
    }
    if (recorded.InputMode != live.InputMode) {
        Log::Warning("The selected input recording has a different global input mode [{}] than the current global "
                     "input mode [{}]. Overriding the current mode, as the recorded inputs won't make sense in a "
                     "different context.",
                     EnumName(recorded.InputMode), EnumName(live.InputMode));
        harness.SetGlobalInputMode(recorded.InputMode);
    }
    // The size matters only for a desktop recording; in other modes a difference passes without a
    // word.
    if (recorded.InputMode == InputMode::Desktop && (recorded.PrimaryScreenWidth != live.PrimaryScreenWidth ||
                                                     recorded.PrimaryScreenHeight != live.PrimaryScreenHeight))
        Log::Error("The primary display's screen resolution is different from the resolution in the selected "
                   "recording. Desktop mode input will not function correctly, as the mapping from mouse position to "
                   "world position depends on the resolution!");
}

// Compares presence before and after the move to log arrivals and departures. No frame is set
// before the first move, so a device present in frame 0 is logged as added there. The move to the
// frame past the end logs as removed each one still present.
void VessenInputSystem::MoveReplayMachines() {
    for (const auto& machine : fakeDevices) {
        const bool wasConnected = machine->Device();
        machine->SetCurrentFrame(inputFrameCount);
        if (wasConnected != static_cast<bool>(machine->Device()))
            Log::Info("Playback device [{}] {} on frame [{}]", machine->FakeDevice().ToString(),
                      wasConnected ? "removed" : "added", GameHarness::FixedFrameCount());
    }
}

void VessenInputSystem::FinishPlayback() {
    Log::Info("======== Finished Input Playback =======");
    // From here on Globals, GetMachine and the device notices deal with live input again. It comes
    // before StartRecording, so recording does not begin in the playback state.
    sessionState = SessionState::None;
    // Without further recording, the time scale option also stays as it was during playback.
    if (!VessenInputSettings::Get().RecordAfterPlaybackFinishes)
        return;
    Log::Info(" ------- Starting Recording. Appending to existing playback. --------");
    // inputFrameCount is not reset here, so a device first recorded now is padded for the replayed
    // frames.
    StartRecording();
    VessenCoreSettings::Get().TimeScaleOption = VessenCoreSettings::TimeScaleOptions::Normal;
}

}
