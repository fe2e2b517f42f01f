/*
 * Queues what touching pairs have to tell during a step, then calls the trigger or collision
 * callbacks of the components concerned. Add records an entry as the pair's first sees it. Deliver
 * tells the first's side, then the second's with a mirrored copy, and empties the queue at the
 * end. Both colliders are checked before each side is told, since callbacks run arbitrary
 * component code.
 */
#include "engine/physics/simulation/Events.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine::simulation {
namespace {

using Moment = Events::Moment;
using Touch = Pair::Touch;

constexpr size_t UsualEntries = 512;

/// The collider's object, then its body's if that is another.
template <class F>
void ForEachListeningObject(const Shape& shape, const F& visit) {
    const GameObject &own = shape.Owner->GetGameObject(), &carrier = shape.Carrier->Node->GetGameObject();
    visit(own);
    if (&carrier != &own)
        visit(carrier);
}

/// The callback flags of all who listen. They are looked up again only when an object's components have changed.
uint8_t CallbacksOf(Shape& shape) {
    // The last component's serial and the number of components stand for the whole list. The
    // factor of 64 keeps the two apart while there are fewer than 64 components. An object needs
    // at least one, or back() has nothing to return.
    uint64_t stamp = 0;
    ForEachListeningObject(shape, [&](const GameObject& object) {
        stamp = stamp * 1000003 + object.Components().back()->Serial() * 64 + object.Components().size();
    });
    if (std::exchange(shape.ListenerStamp, stamp) != stamp) {
        shape.Callbacks = 0;
        ForEachListeningObject(shape, [&](const GameObject& object) {
            for (const Ref<Component>& component : object.Components())
                shape.Callbacks |= component->Class().Callbacks;
        });
    }
    return shape.Callbacks;
}

// Works on a copy, so the entry stays as recorded. The other body is looked up after the swap,
// from the collider that has become the other. The points keep their places; only their normals
// turn.
Collision Mirrored(Collision seen) {
    std::swap(seen.ThisCollider, seen.OtherCollider);
    seen.OtherBody = seen.OtherCollider ? seen.OtherCollider->AttachedRigidbody() : nullptr;
    seen.RelativeVelocity = -seen.RelativeVelocity;
    seen.Impulse = -seen.Impulse;
    for (ContactPoint& point : seen.Points)
        point.Normal = -point.Normal;
    return seen;
}

// The epoch was noted when the entry was added; a different one means that the collider is no
// longer simulated as it was then.
bool IsStillThere(const Ref<Collider>& collider, uint32_t epoch) {
    return collider && collider->Simulated().Epoch == epoch && !collider->IsMarkedForDestruction();
}

void Call(Component& listener, Touch touch, Moment moment, const Collision& seen) {
    // The moment is used as an index, so both tables must keep the order Enter, Stay, Exit.
    static constexpr std::array Triggers{std::pair("OnTriggerEnter", &Component::OnTriggerEnter),
                                         std::pair("OnTriggerStay", &Component::OnTriggerStay),
                                         std::pair("OnTriggerExit", &Component::OnTriggerExit)};
    static constexpr std::array Collisions{std::pair("OnCollisionEnter", &Component::OnCollisionEnter),
                                           std::pair("OnCollisionStay", &Component::OnCollisionStay),
                                           std::pair("OnCollisionExit", &Component::OnCollisionExit)};
    const auto call = [&](const auto& callbacks, auto& argument) {
        const auto& callback = callbacks[static_cast<size_t>(moment)];
        Guard(&listener, callback.first, [&] { (listener.*callback.second)(argument); });
    };
    touch == Touch::Trigger ? call(Triggers, *seen.OtherCollider) : call(Collisions, seen);
}

}

Events::Events() {
    entries.reserve(UsualEntries);
}

void Events::Add(const Pair& pair, Touch touch, Moment moment, const Manifold* manifold) {
    const uint8_t stay = touch == Touch::Trigger ? HasTriggerStay : HasCollisionStay;
    // Only stays are filtered. They come with each step of a lasting touch, and one listener on
    // either side is enough to keep them.
    if (moment == Moment::Stay && !((CallbacksOf(*pair.First) | CallbacksOf(*pair.Second)) & stay))
        return;
    Collision seen{pair.First->Owner, pair.Second->Owner, pair.Second->Carrier->Owner,
                   pair.Second->Carrier->Velocity - pair.First->Carrier->Velocity};
    if (manifold) {
        // Approach is the first's velocity less the second's, so it is negated to match the sense
        // used above. It also dates from before the solve.
        seen.RelativeVelocity = -manifold->Approach;
        seen.Impulse = manifold->Impulse;
        // A contact that took an impulse did touch, so a width left over from the margin is
        // reported as 0: 0.003 becomes 0, while -0.002 stays.
        for (const Contact& contact : manifold->Contacts())
            seen.Points[seen.ContactCount++] = {contact.OnSecond, contact.Normal,
                                                contact.Impulse > 0.0f ? std::min(contact.Width, 0.0f) : contact.Width};
    }
    entries.push_back({touch, moment, {pair.First->Epoch, pair.Second->Epoch}, seen});
}

void Events::Deliver() {
    for (const Entry& entry : entries) {
        const auto holds = [&] {
            return IsStillThere(entry.Seen.ThisCollider, entry.Epochs.first) &&
                   IsStillThere(entry.Seen.OtherCollider, entry.Epochs.second);
        };
        if (holds())
            Tell(entry, entry.Seen);
        if (holds())
            Tell(entry, Mirrored(entry.Seen));
    }
    entries.clear();
}

void Events::Tell(const Entry& entry, const Collision& seen) {
    // The components are copied to a list of their own, because a callback may add or remove some
    // while the loop runs.
    listeners.clear();
    ForEachListeningObject(seen.ThisCollider->Simulated(), [&](const GameObject& object) {
        listeners.insert(listeners.end(), object.Components().begin(), object.Components().end());
    });
    // Tested again for each listener, as the one before may have disabled it or destroyed a
    // collider.
    for (const Ref<Component>& listener : listeners)
        if (listener && listener->IsActiveAndEnabled() && seen.ThisCollider && seen.OtherCollider)
            Call(*listener, entry.Touch, entry.When, seen);
}

}
