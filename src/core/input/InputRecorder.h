#pragma once

#include "core/input/InputMachine.h"

namespace vessen::inline core {

/// Records whichever device a machine presents, one frame for each call.
class InputRecorder {
public:
    InputRecording CurrentRecording;

    /// Throws when the machine has no device.
    explicit InputRecorder(InputMachine<> machine);

    const InputMachine<>& Machine() const { return machine; }
    /// A null frame while the machine has no device.
    void SaveNewInputFrame();
    void AddPaddingFrames(int count) { CurrentRecording.AddNullFrames(count); }
    /// Once the last frame is in.
    void Stop() { CurrentRecording.Frames.ShrinkToFit(); }

private:
    InputMachine<> machine;
};

}
