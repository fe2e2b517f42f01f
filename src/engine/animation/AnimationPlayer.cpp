/*
 * Calls Evaluate from the fixed step or the frame, whichever Clock names, and gives subclasses one
 * shared pose to bind and mix motions in, and playheads whose events are raised once they are
 * passed.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/system/Time.h"

namespace vessen::inline engine {

void AnimationPlayer::Describe(TypeInfo<AnimationPlayer>& type) {
    type.Field("Clock", &AnimationPlayer::Clock).Field("Root", &AnimationPlayer::Root).ExecutionOrder(900);
}

void AnimationPlayer::Sample(const AnimationClip& clip, float seconds) {
    pose.Mix(Bind(clip, clip), clip.Wrap(seconds));
    pose.Write();
}

void AnimationPlayer::Playhead::JumpTo(double seconds) {
    Time = seconds;
    Passed = seconds > 0.0 ? seconds + TimeTolerance : -1.0;
    ++Run;
}

const BoundMotion& AnimationPlayer::Bind(const Motion& motion, const Object& asset) {
    return pose.Bind(motion, Root ? *Root : GetTransform(), asset);
}

void AnimationPlayer::RaiseEvents(const BoundMotion& motion, Playhead& playhead) {
    const double to = playhead.Time + TimeTolerance;
    // Moved up before the calls, so that a jump made by one of them keeps what JumpTo set.
    const double from = std::exchange(playhead.Passed, to);
    if (motion.Calls.empty())
        return;
    const double lap = motion.Source->Loop ? motion.Source->Duration : 0.0;
    // With a lap of 2, going from 1.9 to 2.6 covers laps 0 and 1, and a call at 0.5 is made at 1 *
    // 2 + 0.5 = 2.5.
    const int firstLap = lap > 0.0 ? std::max(FloorToInt(from / lap), 0) : 0;
    const int lastLap = lap > 0.0 ? FloorToInt(to / lap) : 0;
    const uint32_t run = playhead.Run;
    for (int index = firstLap; index <= lastLap; ++index)
        for (const BoundMotion::Call& call : motion.Calls)
            if (const double at = index * lap + call.Time; at > from && at <= to && run == playhead.Run && IsAlive())
                call.Make();
}

void AnimationPlayer::FixedUpdate() {
    if (Clock == AnimationClock::FixedStep)
        Evaluate(Time::DeltaTime());
}

void AnimationPlayer::Update() {
    if (Clock == AnimationClock::Frame)
        Evaluate(Time::DeltaTime());
}

}
