/*
 * Samples the live input devices and writes the run as one JSON file named after the session.
 * StartRecording adds the devices, RecordFrame has each recorder take its next frame, and
 * SaveInputRecording gathers what they hold, refuses uneven lengths, writes the file and then
 * prunes the folder. Saving does not stop the recorders, so it can happen more than once in a
 * session.
 */
#include "core/input/VessenInputSystem.h"

#include "core/harness/Paths.h"
#include "core/harness/XRSystem.h"
#include "core/serialization/JsonUtils.h"
#include "engine/input/InputSystem.h"
#include "engine/system/SystemInfo.h"
#include "utilities/general/Utils.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline core {
namespace {

// Measures against the first recording, so the list must not be empty; SaveInputRecording returns
// earlier when it is.
bool HaveOneLength(const std::vector<InputRecording>& recordings) {
    const int length = recordings.front().Frames.Count();
    if (std::ranges::all_of(recordings, [&](const InputRecording& each) { return each.Frames.Count() == length; }))
        return true;
    Log::Error("InputRecordings had an uneven number of recorded frames between devices!");
    std::vector<std::string> lines;
    for (const InputRecording& recording : recordings)
        lines.push_back(fmt::format("{}: {}", recording.DeviceLayoutName, recording.Frames.Count()));
    AmbitUtils::PrintOnLines(lines);
    return false;
}

void PruneRecordings(const Path& folder) {
    const std::vector<Path> files = Utils::LatestFiles(folder, fmt::format("*{}", RecordedInputs::Extension));
    // The order from LatestFiles decides what survives: with a limit of 3 and five files, indices
    // 3 and 4 go.
    for (size_t i = VessenInputSystem::InputRecordingsToKeep; i < files.size(); ++i) {
        std::filesystem::remove(files[i]);
        // A missing companion file is no error: remove just returns false.
        std::filesystem::remove(files[i].string() + ".meta");
    }
}

}

Path VessenInputSystem::InputRecordingDirectory() {
    return Paths::Absolute().SessionReplays;
}

void VessenInputSystem::StartRecording() {
    sessionState = SessionState::Recording;
    for (const InputDevice* device : InputSystem::Get().Devices())
        AddDevice(*device);
}

// Saves only on the change from present to absent. The exchange yields the old value and stores
// the new one, which the last test reads, so a headset that stays off does not save again every
// frame.
void VessenInputSystem::RecordFrame() {
    for (LiveDevice& live : liveDevices)
        if (live.Recorder)
            live.Recorder->SaveNewInputFrame();
    // A standalone headset may end the program without warning once it is taken off.
    if (Platform::IsAndroid && std::exchange(wasUserPresent, XRSystem::IsUserPresent()) && !wasUserPresent)
        SaveInputRecording();
}

std::optional<std::string> VessenInputSystem::SaveInputRecording() {
    Log::Info("Game paused or ended. Saving current input recording. Number of frames: [{}]", inputFrameCount);
    RecordedInputs run{.Globals = initialGlobals, .NonDeterminism = NonDeterminism};
    for (const LiveDevice& live : liveDevices)
        if (live.Recorder)
            run.Inputs.push_back(live.Recorder->CurrentRecording);
    if (run.Inputs.empty()) {
        Log::Warning("No input devices recorded for this session!");
        return std::nullopt;
    }

    if (VessenInputSettings::Get().RecordAfterPlaybackFinishes) {
        // Replayed devices are padded to the live length: 900 live frames against 600 replayed add
        // 300. The padding stays in playback.Inputs, so a later save adds only what is missing by
        // then.
        for (InputRecording& replayed : playback.Inputs) {
            replayed.AddNullFrames(run.Inputs.front().Frames.Count() - replayed.Frames.Count());
            run.Inputs.push_back(replayed);
        }
    }
    if (!HaveOneLength(run.Inputs))
        return std::nullopt;

    const std::string json = JsonUtils::ToJson(run);
    const Path path = InputRecordingDirectory() / fmt::format("{}{}", sessionName, RecordedInputs::Extension);
    Files::WriteSafely(path, json);
    Log::Info("Wrote inputs for this session to [{}].", path.string());
    PruneRecordings(path.parent_path());
    return json;
}

}
