/*
 * Joins a playback to the fake device it feeds, and hides that device whenever the current frame
 * has no state for it.
 */
#include "core/input/ReplayInputMachine.h"

#include "engine/system/Error.h"

namespace vessen::inline core {

ReplayInputMachine::ReplayInputMachine(const InputRecording& recording)
    : playback(recording), fakeDevice(recording.BuildFakeInputDevice()) {}

const InputDevice* ReplayInputMachine::Device() const {
    return playback.IsDeviceConnected() && !disposed ? fakeDevice.get() : nullptr;
}

int ReplayInputMachine::CurrentFrame() const {
    if (!playback.InputFrame())
        throw Error("Tried to access CurrentFrame before calling SetCurrentFrame.");
    return *playback.InputFrame();
}

// The frame is set first because setting it can swap the buffers that the device is then pointed
// at.
void ReplayInputMachine::SetCurrentFrame(int frame) {
    playback.SetPlaybackFrame(frame);
    playback.WriteIntoDevice(*fakeDevice);
}

}
