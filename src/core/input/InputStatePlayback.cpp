/*
 * Copies one recorded frame at a time into a pair of buffers and points the device at them, so
 * that it has the state before as well.
 */
#include "core/input/InputStatePlayback.h"

#include "engine/input/InputSystem.h"
#include "engine/system/Error.h"
#include "engine/system/Time.h"

namespace vessen::inline core {

void InputStatePlayback::SetPlaybackFrame(int frame) {
    if (inputFrame == frame)
        return;
    const std::span<const std::byte> state = recording.Frames.At(frame);
    // Checked before any member changes, so a throw leaves playback at its old frame.
    if (state.size() > BufferLength)
        throw Error("Frame {} of [{}] has {} bytes; the most that can be played is {}.", frame,
                    recording.DeviceLayoutName, state.size(), BufferLength);

    const bool wasConnected = std::exchange(connected, !state.empty());
    // A device that has just appeared starts from an all-zero previous state, not from what it
    // held before it went.
    if (connected && !wasConnected)
        previous->fill(std::byte{0});
    else
        std::swap(current, previous);
    std::ranges::copy(state, current->begin());
    inputFrame = frame;
}

void InputStatePlayback::WriteIntoDevice(InputDevice& device) const {
    device.Override = {current->data(), previous->data()};
    device.LastUpdateTime = Time::RealTime();
    device.UpdateStepCount = InputSystem::Get().UpdateStepCount();
}

}
