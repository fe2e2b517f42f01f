#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class HingeJoint;
}

namespace vessen::inline game {

/// Turns so many times as far as a hinge does, about its own axis, however often the hinge has gone round.
class GearConstraint final : public Component {
public:
    Ref<HingeJoint> Source;
    /// Negative for a gear that meshes with the hinge's.
    float Ratio = 1.0f;
    Vector3 Axis{0.0f, 0.0f, 1.0f};

    static void Describe(TypeInfo<GearConstraint>& type);

private:
    void FixedUpdate() override;

    float angle = 0.0f;  ///< degrees
};

}
