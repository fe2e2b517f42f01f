#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Points its object's forward axis at the real player's head, or in the window against the line of sight, square to
/// the view. Where there is no real player it turns itself off.
class FaceHead final : public Component {
public:
    /// Applied afterwards, about the world's axes.
    Quaternion RelativeRotation;
    bool OnlyOnYAxis = false;

    static void Describe(TypeInfo<FaceHead>& type);

    /// Does now what every fixed step does.
    void Face();

private:
    void Awake() override;
    void FixedUpdate() override { Face(); }

    Ref<Transform> head;
};

}
