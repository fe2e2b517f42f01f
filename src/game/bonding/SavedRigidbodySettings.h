#pragma once

#include "engine/physics/Rigidbody.h"

namespace vessen::inline game {

/// What a piece's own body was like, kept while it is part of a compound's.
class SavedRigidbodySettings final : public Component {
public:
    /// As Rigidbody has them.
    Vector3 CenterOfMass;
    float Mass = 0.0f, Drag = 0.0f, AngularDrag = 0.0f;
    RigidbodyInterpolation Interpolation = RigidbodyInterpolation::None;
    bool DetectCollisions = true, UseGravity = true;

    /// Adds one to the body's object.
    static void SaveSettings(const Rigidbody& body);

    void RestoreSettings(Rigidbody& target) const;
    /// Gives its object a body again, and destroys itself.
    Ref<Rigidbody> RecreateRigidbody();
};

}
