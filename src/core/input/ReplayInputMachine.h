#pragma once

#include "core/input/IInputMachine.h"
#include "core/input/InputStatePlayback.h"

namespace vessen::inline core {

/// Presents a look-alike of a recorded device, at the frame that its owner chooses.
class ReplayInputMachine final : public IInputMachine {
public:
    /// Throws ContentError when the device cannot be built.
    explicit ReplayInputMachine(const InputRecording& recording);

    /// Null before the first frame is set, outside the recording, and where the device was absent.
    const InputDevice* Device() const override;
    std::string_view DeviceLayoutJSON() const override { return playback.Recording().DeviceLayoutJSON; }
    /// It presents no device from now on.
    void Dispose() override { disposed = true; }
    /// Connected or not.
    const InputDevice& FakeDevice() const { return *fakeDevice; }

    /// Throws before the first SetCurrentFrame.
    int CurrentFrame() const;
    void SetCurrentFrame(int frame);
    int RecordingLength() const { return playback.Recording().Frames.Count(); }
    bool Finished() const { return playback.InputFrame() >= RecordingLength(); }

private:
    InputStatePlayback playback;
    std::unique_ptr<InputDevice> fakeDevice;
    bool disposed = false;
};

}
