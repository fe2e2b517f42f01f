/*
 * Runs a timeline by moving a playhead, showing tracks and clips at the new time and then
 * announcing the events and markers passed. Play binds the timeline and creates a behaviour for
 * each clip; Stop takes all that down again. Pausing changes only the state and keeps the
 * behaviours, so Play can resume them. Callbacks may stop or seek in the middle of an evaluation,
 * so the playhead's run is compared before work goes on.
 */
#include "engine/animation/PlayableDirector.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine {

VESSEN_REGISTER(PlayableDirector);

void PlayableDirector::Describe(TypeInfo<PlayableDirector>& type) {
    type.Extends<AnimationPlayer>()
        .Field("Timeline", &PlayableDirector::timeline)
        .Field("WrapMode", &PlayableDirector::WrapMode)
        .Field("PlayOnAwake", &PlayableDirector::PlayOnAwake)
        .Method("Play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::Play))
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Stop", &PlayableDirector::Stop);
}

void PlayableDirector::SetTimeline(Ref<Timeline> value) {
    if (value == timeline)
        return;
    // Comes before the swap, because Stop still reads the old timeline for Reverts and for
    // OnStopped.
    Stop();
    timeline = value;
}

void PlayableDirector::Play() {
    if (!timeline)
        return;
    state = PlayState::Playing;
    // A paused playback is still bound and has its behaviours, so resuming changes only the state.
    if (playing)
        return;
    playing = &Bind(*timeline, *timeline);
    for (const auto& clip : timeline->Clips)
        clips.push_back({clip.get(), clip->CreateBehaviour()});
}

void PlayableDirector::Play(Ref<Timeline> value) {
    SetTimeline(value);
    Play();
}

void PlayableDirector::Stop() {
    state = PlayState::Paused;
    SetTime(0.0);
    // Cleared before any callback runs, so a Stop called from within one returns early and
    // OnStopped is not emitted twice.
    const BoundMotion* stopped = std::exchange(playing, nullptr);
    if (!stopped)
        return;
    for (RunningClip& clip : clips)
        if (clip.Active)
            clip.Behaviour->OnBehaviourPause();
    clips.clear();
    spentMarkers.clear();
    if (timeline->Reverts)
        pose.Revert(*stopped);
    // Comes last, so a handler that starts a new playback does not have its clips and markers
    // cleared.
    OnStopped.Emit(Ref(timeline));
}

void PlayableDirector::SetTime(double seconds) {
    playhead.JumpTo(std::max(seconds, 0.0));
    // Makes the next Show mix and write the tracks even if the time is the same.
    shown.reset();
}

void PlayableDirector::Evaluate(float seconds) {
    // Whatever is told of the timeline's progress may stop it, seek in it or swap it; that ends this evaluation.
    for (double time = playhead.Time + seconds; IsPlaying();) {
        const double duration = timeline->Duration;
        const bool atEnd = time + TimeTolerance >= duration;
        const uint32_t run = playhead.Run;
        // The end is shown and announced before any wrapping. With a looping duration of 2, a step
        // to 5 passes the end twice and comes to rest at 1.
        playhead.Time = atEnd ? duration : time;
        Show();
        if (run == playhead.Run)
            Announce();
        if (!atEnd || run != playhead.Run || !IsPlaying())
            return;
        if (WrapMode == DirectorWrapMode::Stop)
            return Stop();
        // Looping a timeline of almost no length would never use up the remaining time.
        if (WrapMode == DirectorWrapMode::Hold || duration <= TimeTolerance)
            return;
        time = std::max(time - duration, 0.0);
        SetTime(0.0);
    }
}

void PlayableDirector::OnEnable() {
    if (timeline)
        Bind(*timeline, *timeline);
    if (PlayOnAwake)
        Play();
}

void PlayableDirector::Show() {
    const auto time = static_cast<float>(playhead.Time);
    for (RunningClip& clip : clips) {
        const float end = clip.Source->Start + clip.Source->Duration;
        // A clip that ends with the timeline stays active at the end, so holding there keeps it
        // processed. One from 1 to 3 is still inside at 3 if the duration is 3.
        const bool inside =
            playhead.HasReached(clip.Source->Start) && (!playhead.HasReached(end) || end >= timeline->Duration);
        // Goes on only for a clip that was active and has just been left.
        if (!std::exchange(clip.Active, inside) || inside)
            continue;
        // No step falls exactly on its end, and a value that outlasts the clip should be its last.
        if (playhead.HasReached(end))
            clip.Behaviour->ProcessFrame(clip.Source->Duration);
        clip.Behaviour->OnBehaviourPause();
    }
    // After all that ended, so that a clip takes over from the one before it however they are listed.
    for (RunningClip& clip : clips)
        if (clip.Active)
            clip.Behaviour->ProcessFrame(time - clip.Source->Start);
    // An empty value differs from every time. While the end is held the times are equal, and the
    // tracks are not written again.
    if (std::exchange(shown, time) != time) {
        pose.Mix(*playing, time);
        pose.Write();
    }
}

void PlayableDirector::Announce() {
    // Copied before RaiseEvents, whose callbacks may move the playhead.
    const double from = playhead.Passed;
    const uint32_t run = playhead.Run;
    const Timeline& source = *timeline;
    RaiseEvents(*playing, playhead);
    for (const auto& marker : source.Markers())
        if (run == playhead.Run && marker->Time > from && playhead.HasReached(marker->Time))
            Deliver(*marker);
}

void PlayableDirector::Deliver(const Marker& marker) {
    if (marker.TriggersOnce()) {
        if (std::ranges::count(spentMarkers, &marker))
            return;
        // Noted before delivery, so a receiver that seeks back does not hear it again.
        spentMarkers.push_back(&marker);
    }
    const std::vector<Ref<Component>>& components = GetGameObject().Components();
    // Goes by index and reads the size anew, since a receiver may add components or destroy this
    // one.
    for (size_t index = 0; IsAlive() && index < components.size(); ++index)
        if (const auto receiver = components[index].As<INotificationReceiver>())
            Guard(components[index].Get(), "OnNotify", [&] { receiver->OnNotify(*this, marker); });
}

}
