/*
 * Stores recorded device states back to back, rebuilds a device that can play them, and converts a
 * recording to and from a serialized value. A frame without bytes stands for a step without a
 * device, both in memory and, as null, in the serialized list. The tables of names and members
 * serve reading and writing alike, so the two cannot drift apart.
 */
#include "core/input/InputRecording.h"

#include "engine/system/Base64.h"

namespace vessen::inline core {

// Ends holds the offset just past each frame. Frames of 4, 0 and 4 bytes give 4, 4, 8, so frame 2
// starts at 4 and is 4 bytes long. A frame out of range looks the same as a null one. The view is
// good only until the next Append, which may move the bytes.
std::span<const std::byte> InputFrames::At(int frame) const {
    if (frame < 0 || frame >= Count())
        return {};
    const size_t begin = frame == 0 ? 0 : data->Ends[frame - 1];
    return std::span(data->Bytes).subspan(begin, data->Ends[frame] - begin);
}

// The state must not be a view into these same frames, as a vector cannot insert from itself.
void InputFrames::Append(std::span<const std::byte> state) {
    data->Bytes.insert(data->Bytes.end(), state.begin(), state.end());
    data->Ends.push_back(data->Bytes.size());
}

void InputFrames::Reserve(size_t frames, size_t stateSize) {
    data->Bytes.reserve(frames * stateSize);
    data->Ends.reserve(frames);
}

void InputFrames::ShrinkToFit() {
    data->Bytes.shrink_to_fit();
    data->Ends.shrink_to_fit();
}

std::unique_ptr<InputDevice> InputRecording::BuildFakeInputDevice() const {
    // The layout text alone has to be enough to build the device; the layout's name is not used
    // here.
    std::unique_ptr<InputDevice> device = InputDevice::CreateDeviceFromJson(DeviceLayoutJSON, DeviceVariants);
    if (!DeviceUsage.empty())
        device->AddUsage(DeviceUsage);
    return device;
}

// A count of zero or less adds nothing.
void InputRecording::AddNullFrames(int count) {
    for (int i = 0; i < count; ++i)
        Frames.Append({});
}

}

namespace vessen::inline engine {
namespace {

template <class Record>
using TextMember = std::pair<const char*, std::string Record::*>;

constexpr TextMember<InputRecording> RecordingTexts[]{{"DeviceLayoutName", &InputRecording::DeviceLayoutName},
                                                      {"DeviceLayoutJSON", &InputRecording::DeviceLayoutJSON},
                                                      {"DeviceVariants", &InputRecording::DeviceVariants},
                                                      {"DeviceUsage", &InputRecording::DeviceUsage}};

constexpr TextMember<InputDeviceDescription> DescriptionTexts[]{
    {"interfaceName", &InputDeviceDescription::InterfaceName},
    {"deviceClass", &InputDeviceDescription::DeviceClass},
    {"manufacturer", &InputDeviceDescription::Manufacturer},
    {"product", &InputDeviceDescription::Product},
    {"serial", &InputDeviceDescription::Serial},
    {"version", &InputDeviceDescription::Version},
    {"capabilities", &InputDeviceDescription::Capabilities}};

// Treats a member that is null like one that is missing.
const Value* FindPresent(const Value& map, std::string_view name) {
    const Value* member = map.Find(name);
    return member && !member->IsNull() ? member : nullptr;
}

void ReadTexts(auto& record, const auto& members, const Value& value) {
    // Texts that are not present keep the value the record already had.
    for (const auto& [name, member] : members)
        if (const Value* text = FindPresent(value, name))
            record.*member = text->AsText();
}

Value WriteTexts(const auto& record, const auto& members) {
    Value value;
    for (const auto& [name, member] : members)
        value.Set(name, record.*member);
    return value;
}

}

void Codec<InputRecording>::Read(InputRecording& target, const Value& value, Reader&) {
    // Filled on the side and moved over at the end, so that a read that throws halfway leaves the
    // target as it was.
    InputRecording recording;
    ReadTexts(recording, RecordingTexts, value);
    if (const Value* description = FindPresent(value, "DeviceDescription"))
        ReadTexts(recording.DeviceDescription, DescriptionTexts, *description);
    for (const Value& frame : value.At("Frames").AsList())
        recording.Frames.Append(frame.IsNull() ? std::vector<std::byte>() : FromBase64(frame.AsText()));
    if (const Value* defaultFrame = FindPresent(value, "DefaultFrame"))
        recording.DefaultFrame = FromBase64(defaultFrame->AsText());
    target = std::move(recording);
}

Value Codec<InputRecording>::Write(const InputRecording& source, Writer&) {
    Value description = WriteTexts(source.DeviceDescription, DescriptionTexts);
    // Written for other readers of the format: Read does not look at it.
    description.Set("empty", source.DeviceDescription.IsEmpty());
    Value::List frames;
    // Null frames keep their place in the list, since a frame's index is its step in the
    // recording.
    for (int i = 0; i < source.Frames.Count(); ++i)
        frames.push_back(source.Frames.At(i).empty() ? Value() : Value(ToBase64(source.Frames.At(i))));

    Value value = WriteTexts(source, RecordingTexts);
    value.Set("DeviceDescription", std::move(description));
    value.Set("Frames", std::move(frames));
    value.Set("DefaultFrame", ToBase64(source.DefaultFrame));
    return value;
}

}
