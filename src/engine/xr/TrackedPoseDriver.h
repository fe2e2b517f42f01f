#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Gives its object the live headset's pose as its local pose. On a camera, its parent is the tracking space.
class TrackedPoseDriver final : public Component {
public:
    static void Describe(TypeInfo<TrackedPoseDriver>& type);

private:
    void FixedUpdate() override;
};

}
