/*
 * Drives input one fixed step at a time, from live devices or from a recording. Awake picks the
 * session state; FixedUpdate then records or replays a frame, lets the queries look for devices
 * and advances inputFrameCount; Destroy saves and lets go. Device notices keep the wrapped live
 * devices current, except during playback, when queries see only the fake ones. inputFrameCount is
 * shared by all of this: it is the frame that replay shows and the length to which a late recorder
 * is padded.
 */
#include "core/input/VessenInputSystem.h"

#include "core/serialization/JsonUtils.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Guard.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace vessen::inline core {
namespace {

std::string ClassName(const InputDevice& device) {
    return std::string(ShortTypeName(typeid(device)));
}

std::string Summary(const InputDevice& device) {
    return fmt::format("Name: {}\nPath: {}\nDevice Type: {}\nUsages: [{}]\nLayout: {}\n\nDescription: {}\n"
                       "Display Name: {}\nShort Name: {}\n\nCan Run in Background: True\nEnabled: True\n"
                       "Native: True\nVariants: {}\n",
                       device.Name(), device.DevicePath(), ClassName(device), fmt::join(device.Usages(), ", "),
                       device.Layout().Name, device.Description().ToString(), device.DisplayName(),
                       device.DisplayName(), device.Variants());
}

void LogConnectedDevices() {
    std::vector<std::string> lines;
    for (const InputDevice* device : InputSystem::Get().Devices())
        lines.push_back(fmt::format("{} ({})", device->DisplayName(), ClassName(*device)));
    Log::Info("Connected input devices on boot ({} devices): \n{}", lines.size(), fmt::join(lines, "\n"));
}

/// The most recently updated, or null.
const InputDevice* FindLiveDevice(const DeviceQuery& query) {
    const InputDevice* latest = nullptr;
    std::vector<std::string> candidates;
    for (const InputDevice* device : InputSystem::Get().Devices()) {
        if (!query.Accepts(*device))
            continue;
        // On a tie the later device in the system's list wins: of update times 5, 7 and 7, the
        // third is taken.
        if (!latest || device->LastUpdateTime >= latest->LastUpdateTime)
            latest = device;
        candidates.push_back(
            fmt::format("Device: [{}], Description: [{}]", device->ToString(), device->Description().ToString()));
    }
    // The list of candidates serves this warning only; the choice has already been made.
    if (candidates.size() > 1)
        Log::Warning("More than one device was found of the type [{}] with usages [{}]. \n"
                     "Selecting the one most recently updated. In general, I'm not yet sure what to do if we have two "
                     "valid devices, or why that would be.\nSometimes, two Oculus Controllers will show up! I'm not "
                     "entirely sure why.\n\nThe multiple devices were: \n{}",
                     ShortTypeName(*query.Class), query.Usage, fmt::join(candidates, "\n"));
    return latest;
}

}

VESSEN_REGISTER(VessenInputSystem);

void VessenInputSystem::Describe(TypeInfo<VessenInputSystem>& type) {
    // Between GameHarness and GameHarnessGameplayStart: any later, and a replay would lag a step and lose its edges.
    type.ExecutionOrder(-31500);
}

VessenInputSystem& VessenInputSystem::Instance() {
    const Ref<VessenInputSystem> system = FindCached<VessenInputSystem>();
    if (!system)
        throw Error("There is no VessenInputSystem in the loaded scenes.");
    return *system;
}

void VessenInputSystem::Awake() {
    const VessenInputSettings& settings = VessenInputSettings::Get();
    Log::Info("(VessenInputSystem): Awake");
    Log::Info("(VessenInputSystem) VessenInputSettings:\n{}", JsonUtils::ToJson(settings, Value::Style::Indented));
    GameHarness& harness = *GameHarness::Instance();
    harness.DestroyBeforeHarness.push_back(this);
    const Ref<Scene> scene = Scenes::Active();
    // With no active scene the name ends in the underscore.
    sessionName = harness.SessionDateTimeString() + "_" + (scene ? scene->Name() : "");

    LogConnectedDevices();
    deviceChanges = InputSystem::Get().OnDeviceChange.Subscribe(
        this, [this](const InputDeviceNotice& notice) { OnDeviceChange(notice); });
    // Playback without a recording name starts nothing, and the run stays on live input.
    if (settings.RecordState == SessionState::Recording)
        StartRecording();
    else if (settings.RecordState == SessionState::Playback && !settings.RecordingToPlay.empty())
        StartPlayback(settings.RecordingToPlay);
    // Taken after the session has started, because Globals answers with the recording's values
    // once playback is on.
    initialGlobals = Globals();
}

void VessenInputSystem::FixedUpdate() {
    if (destroyed)
        return;
    // Remembered because FinishPlayback changes the state, yet the replay machines must still move
    // once more in that step. With 100 frames, steps 0 to 99 show them; at 100 playback ends and
    // the machines go to frame 100, outside the recording, where they present no device.
    const bool wasReplaying = IsInPlayback();
    // Any machine would do, since all recordings have the same number of frames. There is at least
    // one, because StartPlayback does not enter playback without devices.
    if (wasReplaying && inputFrameCount == fakeDevices.front()->RecordingLength())
        FinishPlayback();
    if (sessionState == SessionState::Recording)
        RecordFrame();
    if (wasReplaying)
        MoveReplayMachines();
    // Comes after the replay machines have moved, so a device that appears in this frame can be
    // found in the same step.
    inputQueryManager.SearchForInputDevices();
    ++inputFrameCount;
}

// May be called more than once, directly and through OnDestroy; the flag makes later calls do
// nothing.
void VessenInputSystem::Destroy() {
    if (destroyed)
        return;
    Log::Info("Destroying VessenInputSystem.");
    deviceChanges = {};
    // The recorders live in liveDevices, so saving has to come before that list is cleared.
    if (sessionState == SessionState::Recording)
        Guard(this, "SaveInputRecording", [this] { SaveInputRecording(); });
    // Others may still share these machines, so letting go of them is not enough: disposing makes
    // them present no device from now on.
    for (const auto& machine : std::exchange(fakeDevices, {}))
        machine->Dispose();
    liveDevices.clear();
    destroyed = true;
}

// While replaying, a machine whose device is absent in the current frame is passed over, so a
// query can fail now and succeed some frames later. Live devices are wrapped on demand, which also
// covers one whose arrival was ignored during playback.
std::shared_ptr<IInputMachine> VessenInputSystem::GetMachine(const DeviceQuery& query) {
    if (IsInPlayback()) {
        for (const auto& machine : fakeDevices)
            if (machine->Device() && query.Accepts(*machine->Device()))
                return machine;
        return nullptr;
    }
    const InputDevice* device = FindLiveDevice(query);
    return device ? Wrap(*device).Machine : nullptr;
}

// Finds the entry by the device's address and adds one if there is none, so repeated queries share
// a machine. The reference points into a vector: do not keep it across another call, which may add
// an entry and move the rest.
VessenInputSystem::LiveDevice& VessenInputSystem::Wrap(const InputDevice& device) {
    for (LiveDevice& live : liveDevices)
        if (&live.Machine->Wrapped() == &device)
            return live;
    return liveDevices.emplace_back(LiveDevice{std::make_shared<WrappingInputMachine>(device)});
}

void VessenInputSystem::AddDevice(const InputDevice& device) {
    LiveDevice& live = Wrap(device);
    // Done in every live state, since a machine handed out earlier must show its device again when
    // it returns.
    live.Machine->SetPresent(true);
    if (sessionState != SessionState::Recording)
        return;
    // An existing recorder is kept, so a device that comes back continues its own recording.
    if (!live.Recorder)
        live.Recorder.emplace(InputMachine<>(live.Machine));
    // Brings the recorder level with the run, so that a frame number means the same step for each
    // device. At input frame 40, a recorder with no frames is asked for 40 and one that has 25 is
    // asked for 15.
    live.Recorder->AddPaddingFrames(inputFrameCount - live.Recorder->CurrentRecording.Frames.Count());
}

void VessenInputSystem::OnDeviceChange(const InputDeviceNotice& notice) {
    // Replayed input must not depend on what is plugged in meanwhile.
    if (IsInPlayback())
        return;
    const InputDevice& device = notice.Device;
    switch (notice.Change) {
    case InputDeviceChange::Added:
        Log::Info("Added device [{}] on input frame [{}], render frame [{}]. Info:\n{}", device.ToString(),
                  inputFrameCount, Time::FrameCount(), Summary(device));
        device.DumpState();
        AddDevice(device);
        break;
    case InputDeviceChange::Removed:
        Log::Info("Device removed from system on frame [{}]: [{}]", inputFrameCount, device.ToString());
        // Only the presence changes. The entry stays, and with it the recorder and what it has
        // captured.
        Wrap(device).Machine->SetPresent(false);
        break;
    // This and the reconnection are only logged; the machine's presence stays as it was.
    case InputDeviceChange::Disconnected:
        Log::Info("Device disconnected: [{}] Device is being retained in case it is reconnected.\nDevice type: {}",
                  device.ToString(), ClassName(device));
        break;
    case InputDeviceChange::Reconnected:
        Log::Info("Device reconnected: [{}]  Info:\n{}", device.ToString(), Summary(device));
        break;
    }
}

}
