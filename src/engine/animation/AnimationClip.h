#pragma once

#include "engine/animation/Track.h"
#include "engine/assets/Asset.h"

namespace vessen::inline engine {

/// A call, at a set time, of a method that a Describe names.
struct AnimationEvent {
    float Time = 0.0f;  ///< seconds
    /// "Ring", "Sparks.Play" or "Bell:Chime.Ring".
    std::string Address;
    std::optional<Value> Argument;
};

/// Tracks and events: what clips, animator states and timelines have in common.
class Motion {
public:
    /// Seconds; reaches at least to the last key and event.
    float Duration = 0.0f;
    bool Loop = false;

    static void Describe(TypeInfo<Motion>& type);

    const std::vector<Track>& Tracks() const { return tracks; }
    /// In order of time.
    const std::vector<AnimationEvent>& Events() const { return events; }
    /// Where in the motion one is after playing it for so long.
    float Wrap(double seconds) const;

    /// Turns what was read into tracks and events. Throws ContentError.
    void Compile();

private:
    Value authoredTracks = Value::Map();
    Value authoredEvents = Value::List();
    Ease defaultEase = Ease::Linear;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;
};

class AnimationClip final : public Asset, public Motion {
public:
    static void Describe(TypeInfo<AnimationClip>& type);

private:
    void OnLoaded() override { Compile(); }
};

}
