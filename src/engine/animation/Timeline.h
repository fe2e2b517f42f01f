#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Marker.h"

namespace vessen::inline engine {

/// What a PlayableAsset does in one playback. It is made when the timeline starts and destroyed when that stops.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    /// In each evaluation inside the clip, with the seconds since the clip's start.
    virtual void ProcessFrame(float time) = 0;
    /// The timeline left the clip, or stopped inside it.
    virtual void OnBehaviourPause() = 0;
};

/// A stretch of a timeline with behaviour of its own. Each kind needs a VESSEN_REGISTER.
struct PlayableAsset {
    float Start = 0.0f;     ///< seconds
    float Duration = 0.0f;  ///< seconds

    virtual ~PlayableAsset() = default;
    static void Describe(TypeInfo<PlayableAsset>& type);

    virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour() const = 0;
};

/// A set piece for a PlayableDirector: tracks and events, with markers and clips.
class Timeline final : public Asset, public Motion {
public:
    std::vector<std::shared_ptr<const PlayableAsset>> Clips;
    /// When it stops, its tracks put back what they found.
    bool Reverts = false;

    static void Describe(TypeInfo<Timeline>& type);

    /// In order of time, and then as written.
    const std::vector<std::shared_ptr<Marker>>& Markers() const { return markers; }

private:
    void OnLoaded() override;

    Value authoredMarkers = Value::List();
    std::vector<std::shared_ptr<Marker>> markers;
};

}
