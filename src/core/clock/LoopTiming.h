#pragma once

#include "engine/reflect/Enum.h"

namespace vessen::inline core {

/// The main scene's clock, or the loaded room's.
enum class ClockType { Global, Platform };
VESSEN_ENUM(ClockType, Global, Platform);

/// The loop that a recording is replayed in, in frames.
struct PaddedLoopTiming {
    int RecordedLength = 0;
    /// A power-of-two number of measures.
    int TotalLength = 0;
    /// The recording's start frame, modulo TotalLength.
    int PlayOffset = 0;

    int PaddingLength() const { return TotalLength - RecordedLength; }
};

/// Something that repeats every Period frames, beginning at the frame Phase.
struct LoopTiming {
    int Period = 1;
    int Phase = 0;

    /// Negative while the clock is below the phase.
    int FrameWithinPeriod(ClockType clock) const;
    float PercentageWithinPeriod(ClockType clock) const;
    /// The first frame from now on that lies so far into a period.
    int NextFrameAtPoint(int target, ClockType clock) const;
    int StartOfNextPeriod(ClockType clock) const { return NextFrameAtPoint(0, clock); }
};

}
