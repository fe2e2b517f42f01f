/*
 * Moves a playhead through one clip and shows the result. Each evaluation adds the scaled seconds,
 * samples the clip at the wrapped time and then raises events.
 */
#include "engine/animation/ClipPlayer.h"

namespace vessen::inline engine {

VESSEN_REGISTER(ClipPlayer);

void ClipPlayer::Describe(TypeInfo<ClipPlayer>& type) {
    type.Extends<AnimationPlayer>()
        .Field("Clip", &ClipPlayer::Clip)
        .Field("PlayOnAwake", &ClipPlayer::PlayOnAwake)
        .Field("Speed", &ClipPlayer::Speed)
        .Method("Play", &ClipPlayer::Play)
        .Method("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::Play() {
    playhead.JumpTo(0.0);
    playing = static_cast<bool>(Clip);
}

void ClipPlayer::Stop() {
    playhead.JumpTo(0.0);
    playing = false;
}

void ClipPlayer::Evaluate(float seconds) {
    if (!playing)
        return;
    const AnimationClip& clip = *Clip;
    playhead.Time += seconds * Speed;
    // Settled before any event is raised, so a callback that calls Play or Stop has the last word.
    // The evaluation that reaches the end still samples the clip.
    playing = clip.Loop || !playhead.HasReached(clip.Duration);
    Sample(clip, clip.Wrap(playhead.Time));
    RaiseEvents(Bind(clip, clip), playhead);
}

void ClipPlayer::OnEnable() {
    if (Clip)
        Bind(*Clip, *Clip);
    if (PlayOnAwake)
        Play();
}

}
