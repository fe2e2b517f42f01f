#pragma once

#include "engine/physics/Collision.h"

namespace vessen::inline utilities {

/// A collider's collision events as streams, for a listener that lives on another object. Its object hears the events
/// of every collider on it, and of its body's other colliders when it carries the body.
class CollisionStreams final : public Component {
public:
    Signal<Collision> OnEnter;

    /// Added to the collider's object on first use.
    static CollisionStreams& Of(const Collider& collider);

private:
    void OnCollisionEnter(const Collision& collision) override { OnEnter.Emit(collision); }
};

}
