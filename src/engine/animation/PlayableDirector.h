#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Timeline.h"

namespace vessen::inline engine {

/// A stopped timeline counts as paused, and one that holds its end as playing.
enum class PlayState : uint8_t { Paused, Playing };
/// What a timeline does at its end.
enum class DirectorWrapMode : uint8_t { Stop, Hold, Loop };
VESSEN_ENUM(DirectorWrapMode, Stop, Hold, Loop);

/// Plays a timeline, and hands its markers to every INotificationReceiver on this object as they are passed.
class PlayableDirector final : public AnimationPlayer {
public:
    DirectorWrapMode WrapMode = DirectorWrapMode::Stop;
    /// Whenever it is enabled. Disabling it stops it.
    bool PlayOnAwake = false;
    /// A playback ended, by reaching its end or by Stop; it carries the timeline that was playing.
    Signal<Ref<Timeline>> OnStopped;

    static void Describe(TypeInfo<PlayableDirector>& type);

    Ref<Timeline> GetTimeline() const { return timeline; }
    /// Another timeline than the present one stops it.
    void SetTimeline(Ref<Timeline> value);

    /// Goes on from the current time.
    void Play();
    void Play(Ref<Timeline> value);
    void Pause() { state = PlayState::Paused; }
    /// Ends its clips and goes back to time 0.
    void Stop();
    PlayState State() const { return state; }
    bool IsPlaying() const { return state == PlayState::Playing; }

    /// Seconds.
    double Time() const { return playhead.Time; }
    /// Skips the markers and events in between; those at time 0 stay ahead of a jump to 0.
    void SetTime(double seconds);

    /// Does nothing unless it is playing.
    void Evaluate(float seconds) override;

private:
    struct RunningClip {
        const PlayableAsset* Source;
        std::unique_ptr<PlayableBehaviour> Behaviour;
        bool Active = false;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Show();
    void Announce();
    void Deliver(const Marker& marker);

    Ref<Timeline> timeline;
    /// Null while stopped.
    const BoundMotion* playing = nullptr;
    PlayState state = PlayState::Paused;
    Playhead playhead;
    /// The time that the tracks show.
    std::optional<float> shown;
    std::vector<RunningClip> clips;
    std::vector<const Marker*> spentMarkers;
};

}
