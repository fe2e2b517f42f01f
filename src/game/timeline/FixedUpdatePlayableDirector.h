#pragma once

#include "engine/animation/PlayableDirector.h"

namespace vessen::inline game {

/// Pauses its timeline, once in a playback.
struct PauseMarker : Marker {
    bool TriggersOnce() const override { return true; }
};

/// Moves the timeline of the director on its object in its own fixed step, and obeys its pause markers.
class FixedUpdatePlayableDirector final : public Component, public INotificationReceiver {
public:
    static void Describe(TypeInfo<FixedUpdatePlayableDirector>& type);

    /// Shows the current time at once.
    void Play();
    void Pause() { Director().Pause(); }
    void Stop() { Director().Stop(); }
    /// Seconds.
    double Time() { return Director().Time(); }
    void SetTime(double seconds) { Director().SetTime(seconds); }
    PlayState State() { return Director().State(); }
    PlayableDirector& Director();

    void OnNotify(PlayableDirector& origin, const Marker& marker) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void EvaluateIfPlaying(float deltaTime);

    Ref<PlayableDirector> director;
};

}
