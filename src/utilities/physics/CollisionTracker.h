#pragma once

#include "engine/physics/Collider.h"

namespace vessen::inline utilities {

/// The colliders inside its owner's trigger, in the order of their places: one that comes takes the place freed last,
/// or else a new one at the end. Physics reports no exit for one that is destroyed or joins another body, so every read
/// drops those first. A read's list is reused by the next read of its kind.
class CollisionTracker {
public:
    using Filter = std::function<bool(const Collider&)>;

    /// Logs every exit.
    bool EnableDebugging = false;

    explicit CollisionTracker(bool ignoreTriggers = false);
    /// Reads give only the colliders that the filter accepts.
    template <std::predicate<const Collider&> F>
    explicit CollisionTracker(F filter) : filter(std::move(filter)) {}

    void StartCollision(Collider& collider);
    void EndCollision(const Collider& collider);

    /// Whether it is recorded at all, stale or filtered.
    bool Contains(const Collider& collider) const;
    bool Contains(const GameObject& object);
    /// On the object itself or below it.
    bool ContainsChildOf(const GameObject& parent);

    /// Those that are active, enabled and accepted.
    const std::vector<Ref<Collider>>& GetColliding();
    const std::vector<Ref<GameObject>>& GetCollidingObjects();
    /// The bodies that they had when they came.
    const std::vector<Ref<Rigidbody>>& GetDistinctRigidbodies();

private:
    struct Entry {
        Ref<Collider> Inside;
        Ref<Rigidbody> Body;
        bool Used = false;
    };

    void Purge();
    void Free(Entry& entry);
    bool IsVisible(const Entry& entry) const;

    Filter filter;
    std::vector<Entry> currentColliding;
    /// Places to use again, the one freed last at the back.
    std::vector<size_t> freed;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Rigidbody>> bodies;
};

}
