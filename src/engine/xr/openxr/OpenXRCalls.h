#pragma once

// For the sources of this folder alone.

#include "engine/input/DeviceStates.h"

#include <memory>
#include <openxr/openxr.h>
#include <vector>

namespace vessen::inline engine {
namespace openxr {

/// What our devices give as their interface.
inline constexpr const char* InterfaceName = "XRInput";

/// Throws an Error that says what could not be done, when the call failed.
XrResult Check(XrResult result, std::string_view what);

/// Asks for the count, then for the items. `call` takes the capacity, the count and the array.
template <class T, class Call>
std::vector<T> Enumerate(std::string_view what, const T& blank, Call call) {
    uint32_t count = 0;
    Check(call(0, &count, nullptr), what);
    std::vector<T> items(count, blank);
    Check(call(count, &count, items.data()), what);
    items.resize(count);
    return items;
}

struct Destroy {
    void operator()(XrInstance handle) const { xrDestroyInstance(handle); }
    void operator()(XrSession handle) const { xrDestroySession(handle); }
    void operator()(XrSpace handle) const { xrDestroySpace(handle); }
    void operator()(XrSwapchain handle) const { xrDestroySwapchain(handle); }
    void operator()(XrActionSet handle) const { xrDestroyActionSet(handle); }
};

template <class Handle>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Destroy>;

/// Calls one of the xrCreate functions, and owns what it made.
template <class Parent, class Info, class Handle>
Owned<Handle> Create(XrResult (*create)(Parent, const Info*, Handle*), Parent parent, const Info& info,
                     std::string_view what) {
    Handle handle = XR_NULL_HANDLE;
    Check(create(parent, &info, &handle), what);
    return Owned<Handle>(handle);
}

template <size_t Size>
void CopyName(char (&field)[Size], std::string_view name) {
    field[name.copy(field, Size - 1)] = '\0';
}

/// OpenXR is right-handed, with -Z forward.
TrackedPose ToEngine(const XrPosef& pose);
XrPosef ToRuntime(const TrackedPose& pose);

/// Updates the parts of the pose that the runtime knows, and answers whether it knows both. It knows nothing at
/// time 0, which stands for "no frames are running".
bool Locate(XrSpace space, XrSpace base, XrTime time, TrackedPose& pose);

}
}
