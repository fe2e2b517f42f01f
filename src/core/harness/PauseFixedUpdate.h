#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace vessen::inline core {

/// Holds fixed steps back, while frames go on, until some conditions hold. Never for more than five real seconds.
class PauseFixedUpdate {
public:
    /// Also while a pause asked for waits to begin.
    bool IsPaused() const { return paused || needsPause; }

    /// Nothing happens when the condition holds already; during a pause it joins the others.
    void PauseUntil(std::function<bool()> condition);
    /// Between steps: lets a requested pause begin.
    void PauseFixedUpdateIfNeeded();
    /// Once a frame: ends the pause when it is over.
    void UpdatePhase();

private:
    bool IsOver() const;

    std::vector<std::function<bool()>> waitUntil;
    /// By the machine's clock, since a scripted run's frames may cover the real time of a late write many times over.
    std::chrono::steady_clock::time_point pauseTime;
    bool needsPause = false;
    bool paused = false;
};

}
