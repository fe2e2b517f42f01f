/*
 * Copies the state of a machine's device into a recording, frame by frame, after the constructor
 * has noted what is needed to rebuild such a device.
 */
#include "core/input/InputRecorder.h"

namespace vessen::inline core {
namespace {

/// Sixteen seconds at 90 Hz, so that a clone's recording seldom has to grow.
constexpr size_t ReservedFrames = 1440;

}

InputRecorder::InputRecorder(InputMachine<> source) : machine(std::move(source)) {
    // Asks the member, since the parameter has been moved from.
    const InputDevice* device = machine.Device();
    if (!device)
        throw Error("Cannot record an input machine that has no device.");
    CurrentRecording = {.DeviceLayoutName = device->Layout().Name,
                        .DeviceLayoutJSON = std::string(machine.DeviceLayoutJSON()),
                        .DeviceVariants = device->Variants(),
                        .DeviceUsage = device->Usages().empty() ? "" : device->Usages().front(),
                        .DeviceDescription = device->Description(),
                        .DefaultFrame = std::vector<std::byte>(device->StateSize())};
    CurrentRecording.Frames.Reserve(ReservedFrames, device->StateSize());
}

void InputRecorder::SaveNewInputFrame() {
    const InputDevice* device = machine.Device();
    // An empty state is what marks a null frame, so the frame count keeps pace with the calls.
    CurrentRecording.Frames.Append(device ? device->CurrentState() : std::span<const std::byte>());
}

}
