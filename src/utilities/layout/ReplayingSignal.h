#pragma once

#include "engine/reflect/Guard.h"
#include "engine/reflect/Signal.h"

namespace vessen::inline utilities {

/// A signal whose new listener first hears every earlier value.
template <class T = Unit>
class ReplayingSignal {
public:
    /// The listener takes the value, and ends with its owner.
    Subscription Subscribe(Ref<Object> owner, std::function<void(const T&)> listener) const {
        for (const T& value : std::vector(history))
            Guard(owner.Get(), "a replayed value", [&] { listener(value); });
        return live.Subscribe(owner, std::move(listener));
    }

    void Emit(const T& value) {
        history.push_back(value);
        live.Emit(value);
    }

private:
    std::vector<T> history;
    Signal<T> live;
};

}
