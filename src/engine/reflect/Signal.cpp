/*
 * Holds a signal's listeners and calls them in the order they were added. Disposing a subscription
 * or destroying the signal only marks listeners; Prune erases them later, when no emission is
 * running. Subscriptions hold weak pointers, so they do not prolong a listener's life.
 */
#include "engine/reflect/Signal.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine {

struct detail::Listener {
    std::function<void(const void*)> Call;
    ObjectId Owner;
    bool Disposed = false;

    // A zero owner means none, so only disposal ends such a listener; otherwise the owner's
    // destruction ends it too.
    bool IsActive() const { return !Disposed && (Owner == ObjectId() || FindObject(Owner)); }
};

struct detail::ListenerList {
    std::vector<std::shared_ptr<Listener>> Items;
    int Emitting = 0;

    /// Waits until no emission runs, since one may be inside the very listener that ended.
    void Prune() {
        if (Emitting == 0)
            std::erase_if(Items, [](const auto& listener) { return !listener->IsActive(); });
    }
};

detail::SignalBase::~SignalBase() {
    // An emission that destroyed its own source still holds the list; the value it passes may be gone too.
    if (listeners)
        for (const auto& listener : listeners->Items)
            listener->Disposed = true;
}

bool detail::SignalBase::HasListeners() const {
    return listeners && std::ranges::any_of(listeners->Items, &Listener::IsActive);
}

std::weak_ptr<detail::Listener> detail::SignalBase::Add(ObjectId owner, std::function<void(const void*)> call) const {
    if (!listeners)
        listeners = std::make_shared<ListenerList>();
    // Clears ended listeners here as well, so they do not pile up on a signal that is seldom
    // raised.
    listeners->Prune();
    return listeners->Items.emplace_back(std::make_shared<Listener>(Listener{std::move(call), owner}));
}

void detail::SignalBase::Raise(const void* value) const {
    if (!listeners || listeners->Items.empty())
        return;
    // Keeps the list alive if a listener destroys the signal.
    const std::shared_ptr<ListenerList> list = listeners;
    // Counts nested emissions: if a listener raises this signal again, the count is 2, and the
    // inner call's Prune leaves the list alone.
    ++list->Emitting;
    // The count is fixed first, so listeners added meanwhile wait for the next emission. Indexing
    // stays valid when such an addition reallocates Items.
    for (size_t i = 0, count = list->Items.size(); i < count; ++i)
        if (Listener& listener = *list->Items[i]; listener.IsActive())
            Guard(FindObject(listener.Owner), "a listener", [&] { listener.Call(value); });
    --list->Emitting;
    list->Prune();
}

void Subscription::Dispose() const {
    // The lock fails once the listener has been erased, which makes a late or repeated call
    // harmless.
    if (const auto alive = listener.lock())
        alive->Disposed = true;
}

bool Subscription::IsActive() const {
    const auto alive = listener.lock();
    return alive && alive->IsActive();
}

}
