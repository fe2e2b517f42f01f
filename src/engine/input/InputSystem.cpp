/*
 * Keeps the layouts, the matchers and every device made through AddDevice, and steps those devices
 * together. AddDevice lets the matchers pick a layout, then revives a disconnected device that
 * fits or creates one. The known list owns the devices, while the connected list only points at
 * them, so removal ends a connection but not the object. Latch runs at each fixed step and gives
 * all known devices the same step number.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/BuiltInLayouts.h"
#include "engine/system/Engine.h"
#include "engine/system/Error.h"

#include <regex.h>

namespace vessen::inline engine {
namespace {

// The search is unanchored and ignores case: "touch" matches "Oculus Touch". A malformed pattern
// throws here, when a device is matched, not when the matcher is registered.
bool Matches(const std::string& pattern, const std::string& text) {
    regex_t expression;
    if (regcomp(&expression, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
        throw Error("[{}] is not a regular expression.", pattern);
    const bool matches = regexec(&expression, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&expression);
    return matches;
}

}

VESSEN_START_HOOK(InstallInput, StartRank::Platform) {
    // The capture fetches the system once, when the hook runs, and each step reuses that
    // reference.
    engine.Loop().Prepend(Stage::FixedUpdate, Phase::LatchInput, [&input = InputSystem::Get()] { input.Latch(); });
}

InputSystem::InputSystem() : layouts(BuiltInLayouts()) {}

// The list is filled only by the constructor, so the returned reference stays valid as long as the
// system.
const InputLayout& InputSystem::LoadLayout(std::string_view name) const {
    const auto layout = std::ranges::find(layouts, name, &InputLayout::Name);
    if (layout == layouts.end())
        throw Error("There is no input layout [{}].", name);
    return *layout;
}

void InputSystem::RegisterLayoutMatcher(std::string_view layout, std::string interfacePattern,
                                        std::string productPattern) {
    // Looking the layout up first makes an unknown name throw now, not later when a device is
    // added.
    matchers.push_back({LoadLayout(layout).Name, std::move(interfacePattern), std::move(productPattern)});
}

std::string_view InputSystem::MatchLayout(const InputDeviceDescription& description, std::string_view fallback) const {
    // A matcher may rename the parts of a state, but the driver still writes the state of the layout that it asked for.
    for (const Matcher& matcher : matchers)
        if (LoadLayout(matcher.Layout).StateSize == LoadLayout(fallback).StateSize &&
            Matches(matcher.InterfacePattern, description.InterfaceName) &&
            Matches(matcher.ProductPattern, description.Product))
            return matcher.Layout;
    return fallback;
}

InputDevice& InputSystem::AddDevice(std::string_view layoutName, const InputDeviceDescription& description,
                                    std::string_view usage) {
    const InputLayout& layout = LoadLayout(MatchLayout(description, layoutName));
    // Only a disconnected device can return, so a second identical one, added while the first is
    // connected, gets its own object. An empty usage fits only a device that has no usages.
    const auto earlier = std::ranges::find_if(known, [&](const auto& device) {
        return !device->added && device->Layout().Name == layout.Name && device->description == description &&
               (usage.empty() ? device->usages.empty() : device->HasUsage(usage));
    });
    const bool returns = earlier != known.end();
    // The list holds pointers, so references to devices survive its growth.
    InputDevice& device = returns ? **earlier : *known.emplace_back(InputDevice::Create(layout));
    if (!returns && !usage.empty())
        device.AddUsage(std::string(usage));
    device.description = description;
    device.added = true;
    connected.push_back(&device);

    // Listeners are told only after the device is marked and listed, so they already find it among
    // Devices().
    OnDeviceChange.Emit({device, InputDeviceChange::Added});
    if (returns)
        OnDeviceChange.Emit({device, InputDeviceChange::Reconnected});
    return device;
}

void InputSystem::RemoveDevice(InputDevice& device) {
    // Removing a device that is not connected does nothing and sends no notice.
    if (std::erase(connected, &device) == 0)
        return;
    device.added = false;
    OnDeviceChange.Emit({device, InputDeviceChange::Removed});
    OnDeviceChange.Emit({device, InputDeviceChange::Disconnected});
}

void InputSystem::Latch() {
    // The count goes up first, so that WasUpdatedThisFrame holds for the devices latched below.
    // Disconnected ones are latched too, which clears their state and releases their held buttons.
    ++stepCount;
    for (const auto& device : known)
        device->Latch(stepCount);
}

}
