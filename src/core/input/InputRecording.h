#pragma once

#include "engine/input/InputDevice.h"
#include "engine/reflect/TypeInfo.h"

namespace vessen::inline core {

/// A device's raw state, step by step, in one block of memory. Copies share it, and so see frames added later.
class InputFrames {
public:
    int Count() const { return static_cast<int>(data->Ends.size()); }
    /// Empty for a step at which the device was absent, and outside the recording.
    std::span<const std::byte> At(int frame) const;
    /// An empty state says that the device is absent.
    void Append(std::span<const std::byte> state);
    void Reserve(size_t frames, size_t stateSize);
    /// Gives back what was reserved for frames that never came.
    void ShrinkToFit();

private:
    struct Data {
        std::vector<std::byte> Bytes;
        std::vector<size_t> Ends;
    };

    std::shared_ptr<Data> data = std::make_shared<Data>();
};

/// The recording of one device, with all that it takes to build a look-alike.
struct InputRecording {
    std::string DeviceLayoutName;
    std::string DeviceLayoutJSON;
    std::string DeviceVariants;
    std::string DeviceUsage;
    InputDeviceDescription DeviceDescription;
    InputFrames Frames;
    /// Part of the stored form; playback does not read it.
    std::vector<std::byte> DefaultFrame;

    /// A device that the input system knows nothing of. Throws ContentError.
    std::unique_ptr<InputDevice> BuildFakeInputDevice() const;
    void AddNullFrames(int count);
};

}

namespace vessen::inline engine {
/// Frames are base64 texts, or null where the device was absent.
VESSEN_DECLARE_CODEC(core::InputRecording);
}
