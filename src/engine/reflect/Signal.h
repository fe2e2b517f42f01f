#pragma once

#include "engine/reflect/Ref.h"

#include <functional>
#include <memory>

namespace vessen::inline engine {

/// The value of a signal that carries none.
struct Unit {
    bool operator==(const Unit&) const = default;
};

namespace detail {
struct Listener;
struct ListenerList;

/// Signal without its value type.
class SignalBase {
public:
    bool HasListeners() const;

protected:
    SignalBase() = default;
    SignalBase(SignalBase&&) = default;
    SignalBase& operator=(SignalBase&&) = default;
    ~SignalBase();

    std::weak_ptr<Listener> Add(ObjectId owner, std::function<void(const void*)> call) const;
    void Raise(const void* value) const;

private:
    mutable std::shared_ptr<ListenerList> listeners;
};
}

/// Ends a listener when told to, and only then. Safe to copy, to dispose twice and to outlive its signal.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::Listener> listener) : listener(std::move(listener)) {}

    void Dispose() const;
    bool IsActive() const;

private:
    std::weak_ptr<detail::Listener> listener;
};

/// Disposes its subscription when it goes or is replaced.
class ScopedSubscription {
public:
    ScopedSubscription(Subscription subscription = {}) : subscription(std::move(subscription)) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept = default;
    ScopedSubscription& operator=(ScopedSubscription other) noexcept {
        std::swap(subscription, other.subscription);
        return *this;
    }
    ~ScopedSubscription() { subscription.Dispose(); }

private:
    Subscription subscription;
};

/// A stream of events, owned by its source. Listeners run at once, in the order they came; one that throws is logged.
/// One added during an emission first hears the next. Emitting allocates nothing.
template <class T = Unit>
class Signal : public detail::SignalBase {
public:
    /// The listener takes the value, or nothing. It ends with its owner.
    template <class F>
    Subscription Subscribe(Ref<Object> owner, F listener) const {
        return Subscription(
            Add(owner.Id(), [listener = std::move(listener)]([[maybe_unused]] const void* value) mutable {
                if constexpr (std::is_invocable_v<F&, const T&>)
                    listener(*static_cast<const T*>(value));
                else
                    listener();
            }));
    }

    /// For a listener that belongs to no object: keep the result, and dispose it.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F listener) const {
        return Subscribe(nullptr, std::move(listener));
    }

    void Emit(const T& value) { Raise(&value); }
    void Emit() requires std::is_same_v<T, Unit> { Emit(Unit()); }
};

}
