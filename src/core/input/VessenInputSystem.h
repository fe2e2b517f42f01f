#pragma once

#include "core/harness/GameHarness.h"
#include "core/harness/VessenInputSettings.h"
#include "core/input/InputQueryManager.h"
#include "core/input/InputRecorder.h"
#include "core/input/RecordedInputs.h"

namespace vessen::inline engine {
struct InputDeviceNotice;
}

namespace vessen::inline core {

/// Hands out the run's input machines and, as the input settings say, records every device in every fixed step or
/// replays such a recording. It steps before anything that reads input.
class VessenInputSystem final : public Component, public IDestroyable {
public:
    static constexpr int InputRecordingsToKeep = 5;

    /// Filled by the scene loader while recording; the recording's while replaying.
    RecordedNonDeterminism NonDeterminism;

    static void Describe(TypeInfo<VessenInputSystem>& type);
    /// Throws when there is none.
    static VessenInputSystem& Instance();
    static Path InputRecordingDirectory();

    /// The machine through which to read a device of this class, now and later. See CommonUsages.
    template <class TDevice>
    InputMachine<TDevice> QueryMachine(std::string_view usage = {}) {
        return inputQueryManager.QueryMachine<TDevice>(usage);
    }

    /// While replaying, the recording's.
    GlobalInputs Globals() const { return IsInPlayback() ? playback.Globals : GlobalInputs::Live(); }
    SessionState State() const { return sessionState; }
    bool IsInPlayback() const { return sessionState == SessionState::Playback; }
    /// Fixed steps; 0 when nothing was replayed.
    int PlaybackLength() const { return playback.Inputs.empty() ? 0 : playback.Inputs.front().Frames.Count(); }
    const std::string& SessionName() const { return sessionName; }

    /// Writes the run's ".recordedinputs" file and answers its text; none when there was nothing sound to write.
    std::optional<std::string> SaveInputRecording();

    bool IsDestroyed() const override { return destroyed; }
    void Destroy() override;

private:
    struct LiveDevice {
        std::shared_ptr<WrappingInputMachine> Machine;
        std::optional<InputRecorder> Recorder;
    };

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { Destroy(); }

    void StartRecording();
    void RecordFrame();
    void StartPlayback(const std::string& name);
    void AdoptRecordedGlobals() const;
    void MoveReplayMachines();
    void FinishPlayback();

    std::shared_ptr<IInputMachine> GetMachine(const DeviceQuery& query);
    LiveDevice& Wrap(const InputDevice& device);
    void AddDevice(const InputDevice& device);
    void OnDeviceChange(const InputDeviceNotice& notice);

    RecordedInputs playback;
    SessionState sessionState = SessionState::None;
    int inputFrameCount = 0;
    std::vector<std::shared_ptr<ReplayInputMachine>> fakeDevices;
    std::vector<LiveDevice> liveDevices;  ///< in the order they were first seen
    InputQueryManager inputQueryManager{[this](const DeviceQuery& query) { return GetMachine(query); }};
    std::string sessionName;
    GlobalInputs initialGlobals;
    ScopedSubscription deviceChanges;
    bool wasUserPresent = false;
    bool destroyed = false;
};

}
