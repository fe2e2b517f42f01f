#pragma once

#include <functional>
#include <vector>

namespace vessen::inline core {

/// Holds fixed steps back, while frames go on, until some conditions hold. Never for more than five real seconds.
class PauseFixedUpdate {
public:
    bool IsPaused() const { return paused; }

    /// Nothing happens when the condition holds already; during a pause it joins the others.
    void PauseUntil(std::function<bool()> condition);
    /// Between steps: lets a requested pause begin.
    void PauseFixedUpdateIfNeeded();
    /// Once a frame: ends the pause when it is over.
    void UpdatePhase();

private:
    bool IsOver() const;

    std::vector<std::function<bool()>> waitUntil;
    double pauseTime = 0.0;  ///< real seconds
    bool needsPause = false;
    bool paused = false;
};

}
