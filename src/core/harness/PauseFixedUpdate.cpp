/*
 * Stops game time by setting the time scale to zero until the requested conditions hold.
 * PauseUntil only queues a condition and marks a request; PauseFixedUpdateIfNeeded starts the
 * pause between steps, and UpdatePhase tests the conditions each frame and restores the time
 * scale. The end of a pause thus hangs on the per-frame call, since fixed steps are held back
 * meanwhile.
 */
#include "core/harness/PauseFixedUpdate.h"

#include "core/harness/GameHarness.h"
#include "engine/reflect/Guard.h"

#include <algorithm>

namespace vessen::inline core {

void PauseFixedUpdate::PauseUntil(std::function<bool()> condition, PauseLimit limit) {
    if (condition())
        return;
    waitUntil.push_back({std::move(condition), limit});
    // A pause already running takes the condition along without a new request, so pauseTime keeps
    // its first value: a FiveSeconds condition added after four seconds has one second left.
    needsPause = !paused;
    Log::Info("(PauseFixedUpdate) Requested FixedUpdate pause. FixedFrame: [{}] UpdateFrame: [{}]\n"
              "The actual pause will happen at the next GameHarness.PostFixedUpdate or GameHarness.BeforeFixedUpdate. "
              "Whichever is sooner.",
              GameHarness::FixedFrameCount(), Time::FrameCount());
}

void PauseFixedUpdate::PauseFixedUpdateIfNeeded() {
    if (!std::exchange(needsPause, false))
        return;
    Time::SetTimeScale(0.0f);
    pauseTime = std::chrono::steady_clock::now();
    paused = true;
}

void PauseFixedUpdate::UpdatePhase() {
    if (!paused || !IsOver())
        return;
    // After a throwing condition some are still queued, and they must not carry over into the next
    // pause.
    waitUntil.clear();
    Log::Info("(PauseFixedUpdate) Resuming FixedUpdate. FixedFrame: [{}] UpdateFrame: [{}]",
              GameHarness::FixedFrameCount(), Time::FrameCount());
    GameHarness::UpdateTimeScale();
    paused = false;
}

bool PauseFixedUpdate::IsOver() {
    constexpr std::chrono::seconds LongestPause{5};
    try {
        bool allHold = true;
        // A copy, since a condition may add another.
        for (const Condition& condition : std::vector(waitUntil))
            allHold &= condition.Holds();
        if (allHold)
            return true;
    } catch (...) {
        Log::Error("(PauseFixedUpdate) A waitUntil function threw an error. Resuming FixedUpdate to avoid stalling.");
        LogCaught(nullptr, "a pause condition");
        return true;
    }
    if (std::chrono::steady_clock::now() - pauseTime <= LongestPause)
        return false;
    const auto bounded = [](const Condition& condition) { return condition.Limit == PauseLimit::FiveSeconds; };
    if (std::ranges::any_of(waitUntil, bounded))
        Log::Error("(PauseFixedUpdate) The game paused for way too long -- we may have triggered a bug in the engine "
                   "pausing. Forcefully resuming.");
    // With these gone, the error above is not logged for them again on the next frame.
    std::erase_if(waitUntil, bounded);
    // What is left ends by itself, and the step after would wait for it in one frame.
    return waitUntil.empty();
}

}
