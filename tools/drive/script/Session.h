#pragma once

#include "engine/system/Engine.h"
#include "script/Scenario.h"

namespace vessen::inline engine {
class SimulatedHeadset;
}

namespace vessen::inline script {

struct SessionOptions {
    float Rate = 72.0f;  ///< Hz
    /// Without one, an empty folder that is deleted afterwards.
    std::optional<Path> DataFolder;
    std::optional<Path> ShotFolder;
    /// Whether there is a GPU to draw with, even without pictures to write.
    bool Draws = false;
    /// Off for measuring speed.
    bool Hashes = true;
    /// After a scenario that went well, while its game still runs.
    std::function<void()> OnPlayed;
};

struct SessionResult {
    bool Ok = false;
    int64_t Steps = 0;
    /// Runs over the world of every step.
    uint64_t Hash = 0;
    /// Error lines that the scenario did not expect.
    int Errors = 0;
};

/// Plays one scenario in the real game, as fast as the processor allows, and holds its player to what a person can do.
class Session {
public:
    static constexpr float LongestReach = 0.9f;  ///< m from the head
    static constexpr float FastestHand = 6.0f;   ///< m/s

    /// A window's frames are drawn in software here, slowly: so each holds as many steps as a frame may, a fifth of a
    /// second at 90 Hz, and the window is small.
    static constexpr int WindowStepsPerFrame = 18;
    static constexpr glm::ivec2 WindowPixels{640, 360};

    int StepsPerFrame = 1;

    Session(const Scenario& scenario, SessionOptions options);
    Session(const Session&) = delete;
    ~Session();

    SessionResult Run();

    /// For Player.
    SimulatedBody& Body() const;
    void RequestRestart() { restartRequested = true; }
    void Shot(std::string_view name);
    void ExpectError(std::string text) { expectedErrors.push_back(std::move(text)); }
    void AllowError(std::string text) { allowedErrors.push_back(std::move(text)); }

private:
    void StartGame();
    void BeforeStep();
    void AfterStep();
    void CheckBody(const SimulatedBody& before) const;
    void OnLog(const LogEntry& entry);
    void Capture(std::string_view name);

    const Scenario& scenario;
    SessionOptions options;
    EngineConfig config;
    std::optional<Engine> game;
    SimulatedHeadset* headset = nullptr;
    Player player{*this};
    Routine routine;

    SessionResult result;
    std::vector<std::string> expectedErrors, allowedErrors;
    ScopedSubscription logSubscription;
    int shots = 0;
    std::vector<std::string> shotsAfterFrame;
    bool ended = false;
    bool restartRequested = false;
};

}
