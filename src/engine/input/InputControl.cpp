/*
 * Reads typed values out of a device's raw state. A control holds no value of its own: each read
 * asks its device for the current or previous bytes and decodes them at the layout's offset, so
 * results change as the device latches.
 */
#include "engine/input/InputControl.h"

#include "engine/input/InputDevice.h"
#include "engine/math/Format.h"

#include <cstring>

namespace vessen::inline engine {
namespace {

template <class T>
T Load(const std::byte* bytes) {
    T value;
    // An offset may be unaligned for T, so the bytes are copied, not read through a cast pointer.
    std::memcpy(static_cast<void*>(&value), bytes, sizeof(T));
    return value;
}

float ReadAxis(const std::byte* state, const ControlLayout& layout) {
    if (layout.Format == ControlFormat::Bit)
        return static_cast<float>(std::to_integer<int>(state[layout.Offset / 8]) >> layout.Offset % 8 & 1);
    return Load<float>(state + layout.Offset);
}

}

bool SameInputName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string InputControl::FullPath() const {
    return device.DevicePath() + "/" + layout.Path;
}

std::string_view InputControl::ParentName() const {
    const size_t slash = layout.Path.rfind('/');
    // The view points into the layout's path. For "a/b/c" it is "a/b"; without a slash the count
    // is 0.
    return std::string_view(layout.Path).substr(0, slash == std::string::npos ? 0 : slash);
}

float AxisControl::ReadValue() const {
    return ReadAxis(device.CurrentState().data(), layout);
}

float AxisControl::ReadPreviousValue() const {
    return ReadAxis(device.PreviousState().data(), layout);
}

std::string AxisControl::ValueText() const {
    return fmt::to_string(ReadValue());
}

bool ButtonControl::WasPressedThisFrame() const {
    // Without the step check, a device that was not latched this step would report its last edge
    // again.
    return device.WasUpdatedThisFrame() && ReadValue() > ReadPreviousValue();
}

bool ButtonControl::WasReleasedThisFrame() const {
    return device.WasUpdatedThisFrame() && ReadValue() < ReadPreviousValue();
}

template <class T>
T ValueControl<T>::ReadValue() const {
    const std::byte* bytes = device.CurrentState().data() + layout.Offset;
    if constexpr (std::is_same_v<T, Quaternion>) {
        // The stored order is x, y, z, w; passing the parts by name keeps this independent of
        // Quaternion's own memory order.
        const auto q = Load<Vector4>(bytes);
        return QuaternionXyzw(q.x, q.y, q.z, q.w);
    } else {
        return Load<T>(bytes);
    }
}

template <class T>
std::string ValueControl<T>::ValueText() const {
    return fmt::format("{}", ReadValue());
}

// The member templates are defined in this file, so a ValueControl of another type needs its own
// instantiation here to link.
template class ValueControl<Vector2>;
template class ValueControl<Vector3>;
template class ValueControl<Quaternion>;

}
