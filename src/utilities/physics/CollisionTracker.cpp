/*
 * Records each collider that enters and frees its place when it exits or goes stale. Freed places
 * stay in the vector and are listed for reuse, so the other entries keep theirs. The reads purge
 * stale entries first, then pass the rest through IsVisible, which applies the filter at that
 * moment and not at entry. Contains for a collider does neither.
 */
#include "utilities/physics/CollisionTracker.h"

namespace vessen::inline utilities {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, Ref<T> item) {
    if (item && std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

}

CollisionTracker::CollisionTracker(bool ignoreTriggers) {
    if (ignoreTriggers)
        filter = [](const Collider& collider) { return !collider.IsTrigger(); };
}

void CollisionTracker::StartCollision(Collider& collider) {
    // A collider that joined another body enters again, and its stale entry must not swallow that.
    Purge();
    if (Contains(collider))
        return;
    // The body at entry is kept so that Purge can notice a change.
    const Entry entry{collider, collider.AttachedRigidbody(), true};
    if (freed.empty()) {
        currentColliding.push_back(entry);
        // Every place may be freed at once, and freeing one happens in a step that must not allocate.
        freed.reserve(currentColliding.capacity());
    } else {
        currentColliding[freed.back()] = entry;
        freed.pop_back();
    }
}

void CollisionTracker::EndCollision(const Collider& collider) {
    if (EnableDebugging)
        Log::Info("Exit: [{}]", collider.Name());
    // An exit for a collider that is not recorded, such as one already purged, changes nothing.
    for (Entry& entry : currentColliding)
        if (entry.Used && entry.Inside == &collider)
            Free(entry);
}

bool CollisionTracker::Contains(const Collider& collider) const {
    return std::ranges::any_of(currentColliding,
                               [&](const Entry& entry) { return entry.Used && entry.Inside == &collider; });
}

bool CollisionTracker::Contains(const GameObject& object) {
    Purge();
    return std::ranges::any_of(currentColliding, [&](const Entry& entry) {
        return IsVisible(entry) && &entry.Inside->GetGameObject() == &object;
    });
}

bool CollisionTracker::ContainsChildOf(const GameObject& parent) {
    Purge();
    return std::ranges::any_of(currentColliding, [&](const Entry& entry) {
        return IsVisible(entry) && entry.Inside->GetTransform().IsChildOf(parent.GetTransform());
    });
}

const std::vector<Ref<Collider>>& CollisionTracker::GetColliding() {
    Purge();
    colliders.clear();
    for (const Entry& entry : currentColliding)
        if (IsVisible(entry))
            colliders.push_back(entry.Inside);
    return colliders;
}

const std::vector<Ref<GameObject>>& CollisionTracker::GetCollidingObjects() {
    Purge();
    objects.clear();
    for (const Entry& entry : currentColliding)
        if (IsVisible(entry))
            AddOnce<GameObject>(objects, entry.Inside->GetGameObject());
    return objects;
}

const std::vector<Ref<Rigidbody>>& CollisionTracker::GetDistinctRigidbodies() {
    Purge();
    bodies.clear();
    for (const Entry& entry : currentColliding)
        if (IsVisible(entry))
            AddOnce(bodies, entry.Body);
    return bodies;
}

void CollisionTracker::Purge() {
    // WasSet tells a body that has been destroyed from a collider that came without one; the
    // second is no reason to drop the entry.
    for (Entry& entry : currentColliding)
        if (entry.Used && (!entry.Inside ||
                           (entry.Body.WasSet() && (!entry.Body || entry.Inside->AttachedRigidbody() != entry.Body))))
            Free(entry);
}

// The entry must lie in currentColliding, since its index comes from its address. Callers check
// Used first, or one place would be listed twice.
void CollisionTracker::Free(Entry& entry) {
    entry = {};
    freed.push_back(static_cast<size_t>(&entry - currentColliding.data()));
}

// Inside is followed without a null check, so Purge must have run; Used comes first because a
// freed entry has no collider.
bool CollisionTracker::IsVisible(const Entry& entry) const {
    return entry.Used && entry.Inside->IsActiveAndEnabled() && (!filter || filter(*entry.Inside));
}

}
