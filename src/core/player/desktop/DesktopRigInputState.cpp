/*
 * Lets a keyboard and a mouse serve as a rig's input, live or replayed, and records the pair. One
 * constructor asks the input system for the devices, and the other builds them from a recording
 * and sets up playback. The recorder works on the state's two machines and bundles their tracks
 * with the input system's globals.
 */
#include "core/player/desktop/DesktopRigInputState.h"

#include "core/input/InputRecorder.h"
#include "core/input/VessenInputSystem.h"

namespace vessen::inline core {
namespace {

class DesktopRigInputRecorder final : public RigInputRecorder {
public:
    DesktopRigInputRecorder(ClockType clock, const TransformStruct& initialTransform, const DesktopRigInputState& input)
        : RigInputRecorder(clock, initialTransform), keyboard(input.Keyboard), mouse(input.Mouse) {}

    // Both devices are asked for a frame in the same call, which is why RecordedFrameCount can go
    // by the keyboard alone.
    void SaveNewInputFrame() override {
        keyboard.SaveNewInputFrame();
        mouse.SaveNewInputFrame();
    }

    void StopRecording() override {
        keyboard.Stop();
        mouse.Stop();
    }

private:
    std::shared_ptr<IRigInputRecording> NewRecording() const override {
        const auto recording = std::make_shared<DesktopRigInputRecording>();
        recording->KeyboardRecording = keyboard.CurrentRecording;
        recording->MouseRecording = mouse.CurrentRecording;
        recording->Globals = VessenInputSystem::Instance().Globals();
        return recording;
    }

    InputRecorder keyboard, mouse;
};

}

// The name is spelled out here and not derived from the class, so renaming the class leaves it
// unchanged.
VESSEN_REGISTER_AS(DesktopRigInputRecording, "Core.PlayerControl.DesktopRigInputRecording, Vessen.Core");

void DesktopRigInputRecording::Describe(TypeInfo<DesktopRigInputRecording>& type) {
    type.Extends<IRigInputRecording>()
        .Field("KeyboardRecording", &DesktopRigInputRecording::KeyboardRecording)
        .Field("MouseRecording", &DesktopRigInputRecording::MouseRecording);
    DescribeShared(type);
}

// The built devices are thrown away; what counts is whether each track can be turned into a device
// at all.
void DesktopRigInputRecording::Check() const {
    KeyboardRecording.BuildFakeInputDevice();
    MouseRecording.BuildFakeInputDevice();
}

std::unique_ptr<RigInputState> DesktopRigInputRecording::CreateInputState(const PlaybackOptions& options) const {
    return std::make_unique<DesktopRigInputState>(*this, options);
}

DesktopRigInputState::DesktopRigInputState()
    : Keyboard(VessenInputSystem::Instance().QueryMachine<engine::Keyboard>()),
      Mouse(VessenInputSystem::Instance().QueryMachine<engine::Mouse>()) {
    // The inherited list gets the same pair in the same order from both constructors.
    devices = {Keyboard, Mouse};
}

DesktopRigInputState::DesktopRigInputState(const DesktopRigInputRecording& recording, const PlaybackOptions& options)
    : Keyboard(InputMachine<engine::Keyboard>::FromRecording(recording.KeyboardRecording)),
      Mouse(InputMachine<engine::Mouse>::FromRecording(recording.MouseRecording)) {
    devices = {Keyboard, Mouse};
    // Only the replaying constructor fills Playback; the live one leaves it alone.
    Playback.emplace(recording, options);
}

// The index follows the digit, so element 0 is key 1 and element 3 is key 4. Without a keyboard
// all four pointers are null, which the caller has to allow for.
std::array<const ButtonControl*, 4> DesktopRigInputState::SampleButtons() {
    const engine::Keyboard* keys = Keyboard.Device();
    if (!keys)
        return {};
    return {&(*keys)[Key::Digit1], &(*keys)[Key::Digit2], &(*keys)[Key::Digit3], &(*keys)[Key::Digit4]};
}

std::unique_ptr<RigInputRecorder> DesktopRigInputState::StartRecording(ClockType type,
                                                                       const TransformStruct& initialTransform) const {
    // The recorder is given this state's own machines, whether they are live or replaying.
    return std::make_unique<DesktopRigInputRecorder>(type, initialTransform, *this);
}

}
