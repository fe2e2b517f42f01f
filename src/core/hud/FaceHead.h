#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Points its object's forward axis at the player's head, which is where the main camera is.
class FaceHead final : public Component {
public:
    /// Applied afterwards, about the world's axes.
    Quaternion RelativeRotation;
    bool OnlyOnYAxis = false;

    static void Describe(TypeInfo<FaceHead>& type);

    /// Does now what every fixed step does.
    void Face();

private:
    void FixedUpdate() override { Face(); }
};

}
