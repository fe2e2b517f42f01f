#pragma once

#include "engine/physics/Collider.h"

#include <span>

namespace vessen::inline engine {

struct ContactPoint {
    Vector3 Point;
    Vector3 Normal;           ///< out of the other collider, towards this one
    float Separation = 0.0f;  ///< m; negative where they overlap
};

/// Two colliders touching, as one of them sees it. It is told to the components on that collider's object and on its
/// body's object, and so are trigger events.
struct Collision {
    static constexpr size_t MaxContacts = 4;

    Ref<Collider> ThisCollider;
    Ref<Collider> OtherCollider;
    /// Empty for scenery.
    Ref<Rigidbody> OtherBody;
    /// m/s: the other's velocity less this one's, before they met.
    Vector3 RelativeVelocity;
    /// N s: what this side received in the step.
    Vector3 Impulse;
    std::array<ContactPoint, MaxContacts> Points;
    size_t ContactCount = 0;

    /// At least one, except on exit.
    std::span<const ContactPoint> Contacts() const { return {Points.data(), ContactCount}; }
    const ContactPoint& FirstContact() const { return Points.front(); }
    /// The other body's object or, for scenery, the other collider's.
    GameObject& OtherObject() const { return OtherBody ? OtherBody->GetGameObject() : OtherCollider->GetGameObject(); }
};

}
