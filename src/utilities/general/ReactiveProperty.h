#pragma once

#include "engine/reflect/Signal.h"

namespace vessen::inline utilities {

/// A value that tells its listeners when it changes.
template <class T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T initial = {}) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(const T& newValue) {
        if (std::exchange(value, newValue) != newValue)
            changed.Emit(newValue);
    }

    /// The listener hears the present value inside this call, then every change until its owner goes.
    Subscription Subscribe(Ref<Object> owner, std::function<void(const T&)> listener) const {
        listener(T(value));
        return changed.Subscribe(owner, std::move(listener));
    }

private:
    T value;
    Signal<T> changed;
};

}
