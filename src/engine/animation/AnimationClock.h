#pragma once

#include "engine/reflect/Enum.h"

namespace vessen::inline engine {

/// What moves an animation on. Frame is for looks alone: whatever gameplay can observe belongs in fixed steps.
/// A Manual one waits for its owner.
enum class AnimationClock : uint8_t { FixedStep, Frame, Manual };
VESSEN_ENUM(AnimationClock, FixedStep, Frame, Manual);

/// Seconds. Steps are floats, so their sum may fall just short of the time that they are meant to reach.
inline constexpr double TimeTolerance = 1e-5;

}
