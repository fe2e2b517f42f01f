#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities::StreamUtils {

/// Runs the action for every element, whatever its value.
template <class T>
[[nodiscard]] Subscription Subscribe(const Signal<T>& stream, std::function<void()> action) {
    return stream.Subscribe(std::move(action));
}

/// Ends a subscription with the component's object. Where you subscribe yourself, `Subscribe(this, ...)` is shorter.
inline void DisposeOnDestroy(Subscription subscription, const Component& component) {
    GameObject& object = component.GetGameObject();
    object.OnDestroyed.Subscribe(object, [subscription] { subscription.Dispose(); });
}

/// The elements of a stream that arrive while a gate is open. It listens for as long as it is kept.
template <class T>
class GatedStream : public Signal<T> {
public:
    template <class V, class Opens>
    GatedStream(const Signal<T>& source, const Signal<V>& gate, Opens opens, bool closesBehindEach)
        : onGate(gate.Subscribe([this, opens](const V& value) { open = opens(value); })),
          onSource(source.Subscribe([this, closesBehindEach](const T& value) {
              if (std::exchange(open, open && !closesBehindEach))
                  this->Emit(value);
          })) {}
    GatedStream(const GatedStream&) = delete;

private:
    bool open = false;
    ScopedSubscription onGate, onSource;
};

/// Passes elements while the latest value of `other` is true.
template <class T>
std::unique_ptr<GatedStream<T>> FilterWithLatestFrom(const Signal<T>& self, const Signal<bool>& other) {
    return std::make_unique<GatedStream<T>>(
        self, other, [](bool latest) { return latest; }, false);
}

/// Each element of the gating stream lets one element through; openings do not add up.
template <class T, class V>
std::unique_ptr<GatedStream<T>> GatedOn(const Signal<T>& source, const Signal<V>& gatingStream) {
    return std::make_unique<GatedStream<T>>(
        source, gatingStream, [](const V&) { return true; }, true);
}

}
