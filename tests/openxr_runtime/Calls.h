#pragma once

#include "TestRuntime.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vessen::inline tests {

inline TestRuntime& rt = TestRuntime::Get();

/// Makes a function known by its name. Unless it destroys something, it fails once the runtime is dead.
template <class Pointer>
struct Entry;

std::map<std::string, PFN_xrVoidFunction>& Functions();

template <class... Args>
struct Entry<XrResult (*)(Args...)> {
    template <class Body>
    Entry(const char* name, Body) {
        static const bool destroys = std::strstr(name, "Destroy");
        Functions()[name] = reinterpret_cast<PFN_xrVoidFunction>(+[](Args... args) {
            if (rt.Dead && !destroys)
                return XR_ERROR_INSTANCE_LOST;
            if constexpr (std::is_void_v<decltype(Body()(args...))>)
                return Body()(args...), XR_SUCCESS;
            else
                return Body()(args...);
        });
    }
};

/// A body that returns nothing succeeds.
#define SERVE(name, ...) const Entry<PFN_##name> serve##name(#name, __VA_ARGS__)

inline XrResult Refuse(XrResult result, const char* fault) {
    rt.Faults.push_back(fault);
    return result;
}

/// Answers the two-call idiom.
template <class Items, class Out, class Write>
void List(const Items& items, uint32_t capacity, uint32_t* count, Out* out, Write write) {
    *count = static_cast<uint32_t>(std::size(items));
    for (uint32_t i = 0; i < std::min(capacity, *count); ++i)
        write(out[i], items[i]);
}

template <class T>
void List(const std::vector<T>& items, uint32_t capacity, uint32_t* count, T* out) {
    List(items, capacity, count, out, [](T& to, const T& from) { to = from; });
}

/// A handle points to the struct that OpenXR leaves to the runtime to define.
template <class T, class... Args>
void Make(T** handle, Args... args) {
    ++rt.LiveHandles;
    *handle = new T{args...};
}

inline constexpr auto Free = [](auto* handle) {
    --rt.LiveHandles;
    delete handle;
};

/// In nanoseconds.
XrTime DisplayTime();
XrDuration DisplayPeriod();

}
