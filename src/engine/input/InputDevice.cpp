/*
 * Holds a device's state in three buffers of equal size and builds the controls that read it. A
 * driver writes to the queued buffer at any time; Latch moves it into the current one once per
 * step and keeps the old current as previous. Controls read through CurrentState and
 * PreviousState, so an override redirects all of them at once.
 */
#include "engine/input/InputDevice.h"

#include "engine/input/InputSystem.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"
#include "engine/system/Time.h"

#include <fmt/format.h>

namespace vessen::inline engine {
namespace {

std::unique_ptr<InputControl> NewControl(const InputDevice& device, const ControlLayout& layout) {
    switch (layout.Format) {
    case ControlFormat::Bit:
        return std::make_unique<ButtonControl>(device, layout);
    case ControlFormat::Float:
        return std::make_unique<AxisControl>(device, layout);
    case ControlFormat::Vector2:
        return std::make_unique<Vector2Control>(device, layout);
    case ControlFormat::Vector3:
        return std::make_unique<Vector3Control>(device, layout);
    case ControlFormat::Quaternion:
        // Leaves the switch for the return below, so the function returns a control on every path.
        break;
    }
    return std::make_unique<QuaternionControl>(device, layout);
}

}

std::string InputDeviceDescription::ToString() const {
    return IsEmpty() ? "<Empty Device Description>" : fmt::format("{} {} ({})", Manufacturer, Product, InterfaceName);
}

// The layout member is declared before the buffers, so it is already filled when they take their
// size from it. They start out zeroed.
InputDevice::InputDevice(InputLayout source)
    : layout(std::move(source)), queued(layout.StateSize), current(layout.StateSize), previous(layout.StateSize) {
    // Controls keep references to this device and to the elements of its layout; the layout is
    // const and the device cannot be copied, so these hold. Derived classes look controls up while
    // they are constructed, so the list must be complete here.
    for (const ControlLayout& control : layout.Controls)
        controls.push_back(NewControl(*this, control));
}

std::unique_ptr<InputDevice> InputDevice::CreateDeviceFromJson(std::string_view layoutJson, std::string variants) {
    return Create(InputLayout::FromJson(layoutJson), std::move(variants));
}

// The name, and with it the device path, changes when a usage is added.
std::string InputDevice::Name() const {
    return fmt::format("{}{}", layout.Name, fmt::join(usages, ""));
}

const std::string& InputDevice::DisplayName() const {
    return description.Product.empty() ? layout.Name : description.Product;
}

std::string InputDevice::ToString() const {
    return layout.Name + ":" + DevicePath();
}

bool InputDevice::HasUsage(std::string_view usage) const {
    return std::ranges::any_of(usages, [&](const std::string& own) { return SameInputName(own, usage); });
}

std::span<const std::byte> InputDevice::CurrentState() const {
    // Each half of the override falls back by itself: with only Current set, the previous state is
    // still the device's own.
    return {Override.Current ? Override.Current : current.data(), StateSize()};
}

std::span<const std::byte> InputDevice::PreviousState() const {
    return {Override.Previous ? Override.Previous : previous.data(), StateSize()};
}

bool InputDevice::WasUpdatedThisFrame() const {
    return UpdateStepCount == InputSystem::Get().UpdateStepCount();
}

void InputDevice::DumpState() const {
    std::string text = fmt::format("Dump device state [{}] :: {}\n", Name(), fmt::ptr(CurrentState().data()));
    for (const auto& control : controls)
        text += fmt::format("{}: {}\n", control->PathOnDevice(), control->ValueText());
    Log::Write(LogLevel::Info, text);
}

void InputDevice::QueueState(std::span<const std::byte> state) {
    // Any other size is refused, since the copy below would otherwise overrun the buffer or leave
    // old bytes at its end.
    if (state.size() != queued.size())
        throw Error("The device [{}] has a state of {} bytes, not {}.", ToString(), queued.size(), state.size());
    std::ranges::copy(state, queued.begin());
}

const InputControl* InputDevice::FindControl(std::string_view path) const {
    // The first match wins if paths differ only in case.
    for (const auto& control : controls)
        if (SameInputName(control->PathOnDevice(), path))
            return control.get();
    return nullptr;
}

void InputDevice::ThrowMissing(std::string_view path) const {
    throw ContentError("The layout [{}] lacks the control [{}] of a {}.", layout.Name, path, layout.DeviceClass);
}

void InputDevice::Latch(uint32_t step) {
    // A device that was away for a step comes back from an all-zero state, exactly as its replay will.
    if (!added)
        std::ranges::fill(queued, std::byte{0});
    // The swap makes the old current state the previous one without allocating; the stale bytes it
    // brings into current are then wholly overwritten.
    current.swap(previous);
    std::ranges::copy(queued, current.begin());
    UpdateStepCount = step;
    // An unchanged state leaves the time alone, so InputSystem::GetDevice favours the device last
    // used over one that is merely connected.
    if (current != previous)
        LastUpdateTime = Time::RealTime();
}

}
