#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace vessen::inline core {

/// How long a pause may wait for its condition.
enum class PauseLimit {
    /// A condition still false after five real seconds is taken for a fault, reported and given up.
    FiveSeconds,
    /// For work of the machine's that ends by itself however slow it is, such as a write that the next step takes
    /// and would otherwise wait for within one frame.
    None,
};

/// Holds fixed steps back, while frames go on, until some conditions hold.
class PauseFixedUpdate {
public:
    /// Also while a pause asked for waits to begin.
    bool IsPaused() const { return paused || needsPause; }

    /// Nothing happens when the condition holds already; during a pause it joins the others.
    void PauseUntil(std::function<bool()> condition, PauseLimit limit = PauseLimit::FiveSeconds);
    /// Between steps: lets a requested pause begin.
    void PauseFixedUpdateIfNeeded();
    /// Once a frame: ends the pause when it is over.
    void UpdatePhase();

private:
    struct Condition {
        std::function<bool()> Holds;
        PauseLimit Limit;
    };

    /// Gives up the conditions that are past their limit.
    bool IsOver();

    std::vector<Condition> waitUntil;
    /// By the machine's clock, since a scripted run's frames may cover the real time of a late write many times over.
    std::chrono::steady_clock::time_point pauseTime;
    bool needsPause = false;
    bool paused = false;
};

}
