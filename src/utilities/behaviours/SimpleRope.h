#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities {

/// Hangs its object's LineRenderer between that object and another.
class SimpleRope final : public Component {
public:
    Ref<Transform> EndTarget;
    float MaxStretchLength = 0.5f;  ///< m: with its ends so far apart it is straight
    float MaxSagDistance = 0.25f;   ///< m, with its ends together

    static void Describe(TypeInfo<SimpleRope>& type);

private:
    void FixedUpdate() override;
};

}
