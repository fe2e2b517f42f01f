#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// The way to one animated property.
struct PropertyBinding {
    /// None for a global value.
    Ref<Object> Target;
    std::function<Vector4()> Get;
    std::function<void(const Vector4&)> Set;
    /// In place of Get and Set, for a value that has no numbers: a text, an asset, a member of an enumeration.
    std::function<void(const Value&)> Assign;
    /// It jumps from key to key.
    bool IsStepped = false;
    /// Pitch, yaw and roll, in degrees.
    bool IsRotation = false;
};

/// These follow an address from the root. They throw ContentError when it leads nowhere or the values do not fit.
PropertyBinding BindProperty(Transform& root, const Track& track);
/// The result does nothing once the event's target is destroyed.
std::function<void()> BindEvent(Transform& root, const AnimationEvent& event);

}
