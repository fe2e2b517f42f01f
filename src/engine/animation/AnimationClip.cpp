/*
 * Reads a motion's authored tracks and events, compiles them into the lists used for playing, and
 * maps running time into its length.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/ContentReader.h"

namespace vessen::inline engine {

VESSEN_REGISTER(AnimationClip);

namespace {

AnimationEvent ReadEvent(const Value& event) {
    const Value::List& parts = event.AsList();
    if (parts.size() < 2 || parts.size() > 3)
        throw ContentError("an event is [time, method] or [time, method, argument], not {}", event.ToJson());
    return {parts[0].AsFloat(), parts[1].AsText(), parts.size() == 3 ? std::optional(parts[2]) : std::nullopt};
}

}

void Motion::Describe(TypeInfo<Motion>& type) {
    type.Field("Duration", &Motion::Duration)
        .Field("Loop", &Motion::Loop)
        .Field("Ease", &Motion::defaultEase)
        .Field("Tracks", &Motion::authoredTracks)
        .Field("Events", &Motion::authoredEvents);
}

// With a Duration of 2, looping turns 5 into 1 and -0.5 into 1.5; without a loop they become 2 and
// 0. A zero Duration takes the clamp, which avoids dividing by it.
float Motion::Wrap(double seconds) const {
    if (Loop && Duration > 0.0f)
        return static_cast<float>(seconds - std::floor(seconds / Duration) * Duration);
    return Clamp(static_cast<float>(seconds), 0.0f, Duration);
}

// Needs the described fields filled in, and appends, so it must run once per motion. Duration only
// grows: 1 becomes 1.5 if a last key lies there.
void Motion::Compile() {
    for (const Value::Member& member : authoredTracks.AsMap()) {
        InContext("track [" + member.Name + "]",
                  [&] { tracks.emplace_back(member.Name, member.Content, defaultEase); });
        Duration = std::max(Duration, tracks.back().Keys.back().Time);
    }
    for (const Value& event : authoredEvents.AsList()) {
        events.push_back(InContext("field [Events]", [&] { return ReadEvent(event); }));
        Duration = std::max(Duration, events.back().Time);
    }
    // Stable, so events at the same time keep their authored order.
    std::ranges::stable_sort(events, {}, &AnimationEvent::Time);
}

void AnimationClip::Describe(TypeInfo<AnimationClip>& type) {
    type.Extends<Motion>();
}

}
