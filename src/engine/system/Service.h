#pragma once

namespace vessen::inline engine {

namespace detail {
template <class T>
inline T* service = nullptr;

/// Throws when no engine runs.
void RequireEngine();
void AtEngineEnd(void (*release)());
}

/// The running engine's one T, made on first use and destroyed with the engine after all its objects, last made first.
/// This is the home of what would otherwise be a mutable static.
template <class T>
T& Service() {
    if (!detail::service<T>) [[unlikely]] {
        detail::RequireEngine();
        detail::service<T> = new T();
        detail::AtEngineEnd([] {
            delete detail::service<T>;
            detail::service<T> = nullptr;
        });
    }
    return *detail::service<T>;
}

/// Null when it has not been made, or is gone.
template <class T>
T* FindService() {
    return detail::service<T>;
}

}
