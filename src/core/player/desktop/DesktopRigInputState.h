/*
 * Declares a keyboard and mouse pair as a rig's input, together with the recording that can
 * recreate it: the state hands out recorders, and a recording creates a replaying state.
 */
#pragma once

#include "core/input/InputRecording.h"
#include "core/player/RigInputState.h"
#include "engine/input/Devices.h"

namespace vessen::inline core {

class DesktopRigInputRecording final : public IRigInputRecording {
public:
    InputRecording KeyboardRecording, MouseRecording;

    static void Describe(TypeInfo<DesktopRigInputRecording>& type);

    // Counts the keyboard's frames for both devices; a mouse track of another length would not
    // show here.
    int RecordedFrameCount() const override { return KeyboardRecording.Frames.Count(); }
    void Check() const override;
    std::unique_ptr<RigInputState> CreateInputState(const PlaybackOptions& options) const override;
};

/// A keyboard and a mouse, for developers. The four buttons are the keys 1 to 4.
class DesktopRigInputState final : public RigInputState {
public:
    // The member hides the type of the same name inside this class, hence the engine:: prefix.
    // Being const, it is fixed when the state is constructed.
    const InputMachine<engine::Keyboard> Keyboard;
    const InputMachine<engine::Mouse> Mouse;

    /// Live.
    DesktopRigInputState();
    DesktopRigInputState(const DesktopRigInputRecording& recording, const PlaybackOptions& options);

    std::unique_ptr<RigInputRecorder> StartRecording(ClockType type,
                                                     const TransformStruct& initialTransform) const override;

private:
    std::array<const ButtonControl*, 4> SampleButtons() override;
};

}
