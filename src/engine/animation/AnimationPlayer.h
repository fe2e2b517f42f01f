#pragma once

#include "engine/animation/AnimationClock.h"
#include "engine/animation/Pose.h"

namespace vessen::inline engine {

/// What plays clips, state machines and timelines. It moves after ordinary components, so that what they ask for shows
/// in the same step.
class AnimationPlayer : public Component {
public:
    AnimationClock Clock = AnimationClock::FixedStep;
    /// Where the paths of tracks and events begin; this object when empty.
    Ref<Transform> Root;

    static void Describe(TypeInfo<AnimationPlayer>& type);

    /// Moves on by so many seconds, shows the result, and raises what was passed on the way.
    virtual void Evaluate(float seconds) = 0;
    /// Shows a clip at a time, at once and without its events.
    void Sample(const AnimationClip& clip, float seconds);

protected:
    /// Where a playback has got to.
    struct Playhead {
        double Time = 0.0;  ///< seconds, over all loops
        /// Events up to this time are behind it.
        double Passed = -1.0;
        /// Changes with every jump.
        uint32_t Run = 0;

        /// Skips the events in between; those at time 0 stay ahead of a jump to 0.
        void JumpTo(double seconds);
        bool HasReached(double seconds) const { return Time + TimeTolerance >= seconds; }
    };

    const BoundMotion& Bind(const Motion& motion, const Object& asset);
    /// Makes the calls that the playhead has come past, until one of them makes it jump.
    void RaiseEvents(const BoundMotion& motion, Playhead& playhead);

    Pose pose;

private:
    void FixedUpdate() override;
    void Update() override;
};

}
