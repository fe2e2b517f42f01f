#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/math/Math.h"

#include <optional>

namespace vessen::inline core {

/// A place to put the player.
struct TeleportDestination {
    /// The point of the floor that the head is to stand over.
    Vector3 Position;
    Vector3 Normal = Axis::Up;
    /// Degrees of yaw to face afterwards. Without it the player faces as before.
    std::optional<float> Orientation;
    /// Empty for the plain landing sound.
    AmbitGuid FootstepSound;

    /// Degrees, -180 to 180, as Orientation counts them.
    static float YawOf(const Vector3& forward) { return std::atan2(forward.x, forward.z) * RadToDeg; }
};

}
