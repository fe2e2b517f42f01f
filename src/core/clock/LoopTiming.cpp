/*
 * Places the chosen clock's current frame within a repeating period.
 */
#include "core/clock/LoopTiming.h"

#include "core/clock/LoopingManager.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline core {

int LoopTiming::FrameWithinPeriod(ClockType clock) const {
    if (Period <= 0)
        throw Error("A period of [{}] frames is too short.", Period);
    // The remainder keeps its sign: frame 3 with Phase 5 and Period 8 gives -2.
    return (LoopingManager::CurrentFrame(clock) - Phase) % Period;
}

float LoopTiming::PercentageWithinPeriod(ClockType clock) const {
    return static_cast<float>(FrameWithinPeriod(clock)) / static_cast<float>(Period);
}

int LoopTiming::NextFrameAtPoint(int target, ClockType clock) const {
    // From that -2, target 0 is 2 frames ahead, at frame 5. A point reached right now answers the
    // current frame.
    return LoopingManager::CurrentFrame(clock) + NumUtils::Mod(target - FrameWithinPeriod(clock), Period);
}

}
