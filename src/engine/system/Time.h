#pragma once

#include <cstdint>

namespace vessen::inline engine {

/// The engine's clocks, in seconds.
namespace Time {

/// The fixed step. A change holds from the next step.
float FixedDeltaTime();
void SetFixedDeltaTime(float step);
/// The game time that the running fixed step covers or, outside one, the frame.
float DeltaTime();
/// The real time that the frame covers.
float UnscaledDeltaTime();

/// Game seconds in one real second. At 0 no fixed step runs.
float TimeScale();
void SetTimeScale(float scale);
/// The most real time that one frame may account for, though never less than a step.
float MaximumDeltaTime();
void SetMaximumDeltaTime(float cap);

/// Game time since the start: the sum of the steps inside a fixed step, of the frames outside one.
double Now();
/// The sum of the frames' real times, so a scripted run sees the pace that it set. Not for gameplay.
double RealTime();
/// Frames begun; 0 before the first.
int FrameCount();
/// Fixed steps begun.
int64_t FixedStepCount();
bool InFixedStep();

}

}
