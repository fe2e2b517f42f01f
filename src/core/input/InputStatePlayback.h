#pragma once

#include "core/input/InputRecording.h"

namespace vessen::inline core {

/// Plays one recording into two state buffers, the current and the previous, for a fake device to read.
class InputStatePlayback {
public:
    static constexpr size_t BufferLength = InputLayout::MaxStateSize;

    explicit InputStatePlayback(InputRecording recording) : recording(std::move(recording)) {}
    InputStatePlayback(const InputStatePlayback&) = delete;

    const InputRecording& Recording() const { return recording; }
    /// The frame that was set exists, and the device was present in it.
    bool IsDeviceConnected() const { return connected; }
    std::optional<int> InputFrame() const { return inputFrame; }

    /// Any frame may be given; the one it is at changes nothing. Throws for a frame longer than the buffers.
    void SetPlaybackFrame(int frame);
    /// Must follow every change of frame. The device must not be read once this playback is gone.
    void WriteIntoDevice(InputDevice& device) const;

private:
    using Buffer = std::array<std::byte, BufferLength>;

    InputRecording recording;
    std::array<Buffer, 2> buffers{};
    Buffer* current = &buffers[0];
    Buffer* previous = &buffers[1];
    std::optional<int> inputFrame;
    bool connected = false;
};

}
