#pragma once

#include "engine/input/InputControl.h"

#include <memory>
#include <span>

namespace vessen::inline engine {

namespace CommonUsages {
inline constexpr std::string_view LeftHand = "LeftHand";
inline constexpr std::string_view RightHand = "RightHand";
}

/// What a device says about itself.
struct InputDeviceDescription {
    std::string InterfaceName, DeviceClass, Manufacturer, Product, Serial, Version, Capabilities;

    bool IsEmpty() const { return *this == InputDeviceDescription(); }
    std::string ToString() const;
    bool operator==(const InputDeviceDescription&) const = default;
};

/// A block of raw state and the controls that read it. Classes derived from it are in Devices.h.
class InputDevice {
public:
    /// Memory of the caller's, at least StateSize bytes each, that the controls read in place of the device's own.
    struct StateOverride {
        const std::byte* Current = nullptr;
        const std::byte* Previous = nullptr;
    };

    StateOverride Override;
    /// Real seconds at which its state last changed.
    double LastUpdateTime = 0.0;
    /// Its buttons have edges only while this equals the input system's count.
    uint32_t UpdateStepCount = 0;

    explicit InputDevice(InputLayout layout);
    InputDevice(const InputDevice&) = delete;
    virtual ~InputDevice() = default;

    /// A device of the layout's class that the input system knows nothing of. Throws ContentError.
    static std::unique_ptr<InputDevice> Create(InputLayout layout, std::string variants = {});
    static std::unique_ptr<InputDevice> CreateDeviceFromJson(std::string_view layoutJson, std::string variants = {});

    const InputLayout& Layout() const { return layout; }
    const std::string& Variants() const { return variants; }
    const InputDeviceDescription& Description() const { return description; }
    /// Its layout's name and its usages: "OculusTouchControllerLeftHand".
    std::string Name() const;
    std::string DevicePath() const { return "/" + Name(); }
    /// The product, or else the layout's name.
    const std::string& DisplayName() const;
    std::string ToString() const;
    /// It is among the input system's connected devices.
    bool IsAdded() const { return added; }

    const std::vector<std::string>& Usages() const { return usages; }
    bool HasUsage(std::string_view usage) const;
    /// Tells no one.
    void AddUsage(std::string usage) { usages.push_back(std::move(usage)); }

    const std::vector<std::unique_ptr<InputControl>>& Controls() const { return controls; }
    /// Null when there is no control of that kind at the path.
    template <class T>
    const T* TryGetChildControl(std::string_view path) const {
        return dynamic_cast<const T*>(FindControl(path));
    }

    size_t StateSize() const { return layout.StateSize; }
    std::span<const std::byte> CurrentState() const;
    std::span<const std::byte> PreviousState() const;
    bool WasUpdatedThisFrame() const;
    /// Writes every control's value to the log.
    void DumpState() const;

    /// For whatever drives the device: the state that the next fixed step takes up. It holds until replaced.
    void QueueState(std::span<const std::byte> state);
    template <class State>
    void Queue(const State& state) {
        QueueState(std::as_bytes(std::span(&state, 1)));
    }

protected:
    /// Throws ContentError when the layout lacks it.
    template <class T>
    const T& Require(std::string_view path) const {
        const T* control = TryGetChildControl<T>(path);
        if (!control)
            ThrowMissing(path);
        return *control;
    }

private:
    friend class InputSystem;

    const InputControl* FindControl(std::string_view path) const;
    [[noreturn]] void ThrowMissing(std::string_view path) const;
    void Latch(uint32_t step);

    const InputLayout layout;
    std::string variants;
    InputDeviceDescription description;
    std::vector<std::string> usages;
    std::vector<std::unique_ptr<InputControl>> controls;
    std::vector<std::byte> queued, current, previous;
    bool added = false;
};

}
