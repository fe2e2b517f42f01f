#pragma once

#include "engine/input/InputDevice.h"
#include "engine/reflect/Signal.h"
#include "engine/system/Service.h"

namespace vessen::inline engine {

namespace Phase {
/// First in every fixed step: the devices take up their queued states. Nothing else changes what a control reads.
inline constexpr std::string_view LatchInput = "LatchInput";
}

enum class InputDeviceChange { Added, Removed, Disconnected, Reconnected };

struct InputDeviceNotice {
    InputDevice& Device;
    InputDeviceChange Change;
};

/// The run's layouts and live devices. A device, connected or not, lasts until the engine ends.
class InputSystem {
public:
    /// A device that goes is Removed, then Disconnected; one that returns is Added, then Reconnected.
    Signal<InputDeviceNotice> OnDeviceChange;

    InputSystem();
    static InputSystem& Get() { return Service<InputSystem>(); }

    /// Throws for an unknown name.
    const InputLayout& LoadLayout(std::string_view name) const;
    /// Devices whose interface and product match these regular expressions get this layout from now on.
    void RegisterLayoutMatcher(std::string_view layout, std::string interfacePattern, std::string productPattern);

    /// Connects a device, of the given layout unless a matcher claims it. One that was here before is the same object.
    InputDevice& AddDevice(std::string_view layout, const InputDeviceDescription& description = {},
                           std::string_view usage = {});
    void RemoveDevice(InputDevice& device);
    /// Those connected, in the order they came.
    const std::vector<InputDevice*>& Devices() const { return connected; }

    /// The most recently updated device of a class, and of a usage unless that is empty. Null when there is none.
    template <class T>
    T* GetDevice(std::string_view usage = {}) const {
        T* latest = nullptr;
        for (InputDevice* device : connected) {
            T* candidate = dynamic_cast<T*>(device);
            if (candidate && (usage.empty() || device->HasUsage(usage)) &&
                (!latest || device->LastUpdateTime >= latest->LastUpdateTime))
                latest = candidate;
        }
        return latest;
    }

    uint32_t UpdateStepCount() const { return stepCount; }
    /// The work of Phase::LatchInput.
    void Latch();

private:
    struct Matcher {
        std::string Layout, InterfacePattern, ProductPattern;
    };

    std::string_view MatchLayout(const InputDeviceDescription& description, std::string_view fallback) const;

    std::vector<InputLayout> layouts;
    std::vector<Matcher> matchers;
    std::vector<std::unique_ptr<InputDevice>> known;
    std::vector<InputDevice*> connected;
    uint32_t stepCount = 0;
};

}
