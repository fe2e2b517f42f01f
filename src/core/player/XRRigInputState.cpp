/*
 * Builds a rig's headset input from live devices or from a recording, and records such an input.
 * StartRecording yields a recorder that takes a frame from the head and both controllers per call;
 * its recording can then create a new input state that replays them. Live and replayed states
 * share one constructor, which registers the three devices with the base class, and differ in
 * where handedness, height and tracking origin come from.
 */
#include "core/player/XRRigInputState.h"

#include "core/harness/GameHarness.h"
#include "core/input/InputRecorder.h"
#include "core/input/VessenInputSystem.h"
#include "engine/xr/SimulatedHeadset.h"

namespace vessen::inline core {
namespace {

class XRRigInputRecorder final : public RigInputRecorder {
public:
    // Height and handedness are copied at the start, so a later change to the input does not reach
    // this recording.
    XRRigInputRecorder(ClockType clock, const TransformStruct& initialTransform, const XRRigInputState& input)
        : RigInputRecorder(clock, initialTransform), head(input.Head), left(input.LeftHandInputs.Machine),
          right(input.RightHandInputs.Machine), heightOffset(input.HeightOffset), leftHanded(input.IsLeftHanded()) {
        Log::Info("Frame [{}] Starting recording XRPlayerInputState, with devices: {}\nClock type [{}]",
                  GameHarness::FixedFrameCount(), DeviceNames(), EnumName(clock));
    }

    void SaveNewInputFrame() override {
        // The three recorders are called together, whether or not a device is present, to keep
        // their frames in step.
        for (InputRecorder* recorder : {&head, &left, &right})
            recorder->SaveNewInputFrame();
    }

    void StopRecording() override {
        for (InputRecorder* recorder : {&head, &left, &right})
            recorder->Stop();
        Log::Info("Frame [{}] Stopped recording XRPlayerInputState, with devices: {}", GameHarness::FixedFrameCount(),
                  DeviceNames());
    }

private:
    std::shared_ptr<IRigInputRecording> NewRecording() const override {
        const auto recording = std::make_shared<XRRigInputRecording>();
        // Takes what the recorders hold at this moment, so it also works before StopRecording.
        recording->HeadRecording = head.CurrentRecording;
        recording->LeftHandRecording = left.CurrentRecording;
        recording->RightHandRecording = right.CurrentRecording;
        recording->HeightOffset = heightOffset;
        // The globals are those of the time the recording is fetched, not of its start.
        recording->Globals = VessenInputSystem::Instance().Globals();
        // The player's choice is kept in the save profile, of which the run's globals know nothing.
        recording->Globals.UseLeftHandedControls = leftHanded;
        recording->IsAuthored = VessenCoreSettings::Get().AuthoringModeEnabled;
        return recording;
    }

    std::string DeviceNames() const {
        const auto name = [](const InputRecorder& recorder) {
            const InputDevice* device = recorder.Machine().Device();
            // A missing device gets an empty name, so the log shows head[] for an absent headset.
            return device ? device->DisplayName() : std::string();
        };
        return fmt::format("head[{}], left[{}], right[{}]", name(head), name(left), name(right));
    }

    InputRecorder head, left, right;
    float heightOffset;
    bool leftHanded;
};

InputMachine<XRController> LiveHand(std::string_view usage) {
    return VessenInputSystem::Instance().QueryMachine<XRController>(usage);
}

// Here left names the recorded side to read, which in a mirrored replay is not the side it will
// drive.
InputMachine<XRController> ReplayedHand(const XRRigInputRecording& recording, bool left) {
    return InputMachine<XRController>::FromRecording(left ? recording.LeftHandRecording : recording.RightHandRecording);
}

}

VESSEN_REGISTER_AS(XRRigInputRecording, "Core.PlayerControl.XRRigInputRecording, Vessen.Core");

void XRRigInputRecording::Describe(TypeInfo<XRRigInputRecording>& type) {
    type.Extends<IRigInputRecording>()
        .Field("LeftHandRecording", &XRRigInputRecording::LeftHandRecording)
        .Field("RightHandRecording", &XRRigInputRecording::RightHandRecording)
        .Field("HeadRecording", &XRRigInputRecording::HeadRecording);
    // Adds the members common to all kinds of recording, after the devices as DescribeShared
    // expects.
    DescribeShared(type);
}

void XRRigInputRecording::Check() const {
    // The built devices are thrown away; building them is the test, as a layout that does not hold
    // together throws.
    for (const InputRecording* device : {&LeftHandRecording, &RightHandRecording, &HeadRecording})
        device->BuildFakeInputDevice();
}

std::unique_ptr<RigInputState> XRRigInputRecording::CreateInputState(const PlaybackOptions& options) const {
    return std::make_unique<XRRigInputState>(*this, options);
}

XRRigInputState::XRRigInputState(InputMachine<XRHMD> head, InputMachine<XRController> left,
                                 InputMachine<XRController> right)
    : Head(head), LeftHandInputs(left), RightHandInputs(right) {
    // The base class moves just the machines in this list to the replay's frame, so a device left
    // out would not follow the loop.
    devices = {head, left, right};
}

XRRigInputState::XRRigInputState(bool left, float heightOffset)
    : XRRigInputState(VessenInputSystem::Instance().QueryMachine<XRHMD>(), LiveHand(CommonUsages::LeftHand),
                      LiveHand(CommonUsages::RightHand)) {
    // Goes through the setter so that the simulated headset learns the hand as well.
    SetHandedness(left);
    HeightOffset = heightOffset;
}

// Mirroring swaps the hands at the source: with Mirrored set, the left hand asks for left = false
// and gets the right hand's recording, and the right hand gets the left's.
XRRigInputState::XRRigInputState(const XRRigInputRecording& recording, const PlaybackOptions& options)
    : XRRigInputState(InputMachine<XRHMD>::FromRecording(recording.HeadRecording),
                      ReplayedHand(recording, !options.Mirrored), ReplayedHand(recording, options.Mirrored)) {
    // Setting Playback is what makes the base class treat this state as a replay and step its
    // devices.
    Playback.emplace(recording, options);
    // Written directly, not through SetHandedness, so that a clone does not change the simulated
    // headset's hand.
    leftHanded = recording.Globals.UseLeftHandedControls;
    mirrored = options.Mirrored;
    HeightOffset = recording.HeightOffset;
    recordedOrigin = recording.Globals.TrackingOriginMode;
}

void XRRigInputState::SetHandedness(bool left) {
    leftHanded = left;
    SimulatedHeadset::SetLeftHanded(left);
}

TrackingOriginModeFlags XRRigInputState::TrackingOrigin() const {
    // A replay reports the origin its poses were recorded with, even if the running game now uses
    // another; a live state reports the current one.
    return recordedOrigin ? *recordedOrigin : VessenInputSystem::Instance().Globals().TrackingOriginMode;
}

std::array<const ButtonControl*, 4> XRRigInputState::SampleButtons() {
    // The thumbstick clicks have no signals in the base class, so their watchers are stepped here.
    // This must run once per step: a second call would make the last state equal to the present
    // one and lose the edge.
    OffHandThumbstickButton.Step(OffHand().JoystickClick.Get());
    MainHandThumbstickButton.Step(MainHand().JoystickClick.Get());
    // The order is fixed, because Step pairs these entries by index with the signals of buttons 1
    // to 4.
    return {OffHand().PrimaryButton.Get(), OffHand().SecondaryButton.Get(), MainHand().PrimaryButton.Get(),
            MainHand().SecondaryButton.Get()};
}

std::unique_ptr<RigInputRecorder> XRRigInputState::StartRecording(ClockType type,
                                                                  const TransformStruct& initialTransform) const {
    return std::make_unique<XRRigInputRecorder>(type, initialTransform, *this);
}

}
