/*
 * Declares a component that keeps a playhead and a playing flag for one clip.
 */
#pragma once

#include "engine/animation/AnimationPlayer.h"

namespace vessen::inline engine {

/// Plays one clip.
class ClipPlayer final : public AnimationPlayer {
public:
    Ref<AnimationClip> Clip;
    /// Whenever it is enabled.
    bool PlayOnAwake = true;
    // Multiplies the seconds of an evaluation: at 2, half a second moves the playhead by one.
    float Speed = 1.0f;

    static void Describe(TypeInfo<ClipPlayer>& type);

    /// From the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    void Evaluate(float seconds) override;

private:
    void OnEnable() override;

    Playhead playhead;
    // Play sets it only when there is a clip, and Evaluate relies on that.
    bool playing = false;
};

}
