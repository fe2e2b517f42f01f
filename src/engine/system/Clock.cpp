/*
 * Turns the real length of a frame into game time and pays that out in fixed steps, which Time
 * reads and tunes. BeginFrame adds to what is owed, then BeginStep is called until it answers
 * false. The caller clears InStep after each step, because DeltaTime and Now choose between step
 * and frame values by it.
 */
#include "engine/system/Clock.h"

#include "engine/system/Error.h"
#include "engine/system/Service.h"
#include "engine/system/Time.h"

#include <algorithm>

namespace vessen::inline engine {

void Clock::BeginFrame(double realSeconds) {
    // A stall is cut short: at the defaults two seconds count as 0.25, which is 18 steps. A cap
    // below one step is raised to it.
    const double advance = std::clamp<double>(realSeconds, 0.0, std::max(Cap, Step)) * Scale;
    ++Frames;
    RealTime += realSeconds;
    GameTime += advance;
    Owed += advance;
    UnscaledDelta = static_cast<float>(realSeconds);
    Delta = static_cast<float>(advance);
}

bool Clock::BeginStep() {
    // A frame of exactly one step, 1 / 72 as a double, is a hair short of the float step.
    constexpr double Tolerance = 1e-4;
    // At scale zero no step runs, and what is owed waits.
    if (Scale <= 0.0f || Owed < Step * (1.0 - Tolerance))
        return false;
    Owed = std::max(Owed - Step, 0.0);
    FixedTime += Step;
    ++Steps;
    InStep = true;
    return true;
}

float Time::FixedDeltaTime() {
    return Service<Clock>().Step;
}

void Time::SetFixedDeltaTime(float step) {
    // Written so that NaN fails too; with a step of zero, BeginStep would never answer false.
    if (!(step >= 1e-4f))
        throw Error("[{}] is too short for a fixed step.", step);
    Service<Clock>().Step = step;
}

float Time::DeltaTime() {
    return InFixedStep() ? FixedDeltaTime() : Service<Clock>().Delta;
}

float Time::UnscaledDeltaTime() {
    return Service<Clock>().UnscaledDelta;
}

float Time::TimeScale() {
    return Service<Clock>().Scale;
}

void Time::SetTimeScale(float scale) {
    // With zero as the first argument, NaN also becomes zero.
    Service<Clock>().Scale = std::max(0.0f, scale);
}

float Time::MaximumDeltaTime() {
    return Service<Clock>().Cap;
}

void Time::SetMaximumDeltaTime(float cap) {
    Service<Clock>().Cap = cap;
}

double Time::Now() {
    return InFixedStep() ? Service<Clock>().FixedTime : Service<Clock>().GameTime;
}

double Time::RealTime() {
    return Service<Clock>().RealTime;
}

int Time::FrameCount() {
    return Service<Clock>().Frames;
}

int64_t Time::FixedStepCount() {
    return Service<Clock>().Steps;
}

bool Time::InFixedStep() {
    return Service<Clock>().InStep;
}

}
