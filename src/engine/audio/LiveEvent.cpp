/*
 * Keeps an instance's state, clock, fade and parameters by game time alone. Start, Stop, Cue and
 * Seek act at once; Advance then moves everything on by one step and ends the event when its
 * fade-out or its length is done. PendingStart carries a start or a seek over to the playback.
 */
#include "engine/audio/LiveEvent.h"

#include "engine/scene/Component.h"

namespace vessen::inline engine {

LiveParameter LiveParameter::AtDefault(const SoundParameter& definition) {
    return {&definition, definition.Default, definition.Default};
}

void LiveParameter::Set(float value, bool ignoreSeekSpeed) {
    if (!std::isfinite(value))
        return;
    Target = value;
    // Marked even when the value is the same as before, so that setting it again can start a solo
    // layer again.
    Touched = true;
    if (ignoreSeekSpeed || Definition->SeekSpeed <= 0)
        Current = value;
}

void LiveParameter::Advance(float seconds) {
    if (Definition)
        Current = MoveTowards(Current, Target, Definition->SeekSpeed * seconds);
}

LiveParameter* FindByName(std::span<LiveParameter> parameters, std::string_view name) {
    for (LiveParameter& parameter : parameters)
        if (parameter.Definition && parameter.Definition->Name == name)
            return &parameter;
    return nullptr;
}

LiveEvent::LiveEvent(const EventDescription& event)
    : Event(&event), MinDistance(event.MinDistance), MaxDistance(event.MaxDistance) {
    // Writes without a bounds check, relying on the bank to refuse events with more than
    // MaxParameters. Slots left over keep a null Definition, which the lookups and Advance test
    // for.
    std::ranges::transform(event.Parameters, Parameters.begin(), &LiveParameter::AtDefault);
}

void LiveEvent::Start() {
    // A stopped event keeps Elapsed, which Seek may have set. A restart goes back to 0 but keeps
    // the fade it had reached, so the sound does not dip.
    if (State == PlaybackState::Stopped)
        Fade = 0;
    else
        Elapsed = 0;
    if (Event->FadeIn <= 0)
        Fade = 1;
    State = PlaybackState::Playing;
    SinceCue.reset();
    PendingStart = Elapsed;
    // Values set before the start apply from its first moment instead of gliding in.
    for (LiveParameter& parameter : Parameters)
        parameter.Current = parameter.Target;
}

void LiveEvent::Stop(StopMode mode) {
    if (mode == StopMode::Immediate) {
        // A stopped event with no fade left is what makes the playback cut its voices; End alone
        // lets them ring out.
        Fade = 0;
        End();
    } else if (State == PlaybackState::Playing) {
        State = PlaybackState::Stopping;
    }
}

void LiveEvent::Cue() {
    if (State != PlaybackState::Stopped && Event->EndingLength > 0 && !SinceCue)
        SinceCue = 0;
}

void LiveEvent::Seek(double seconds) {
    Elapsed = seconds;
    if (State != PlaybackState::Stopped)
        PendingStart = seconds;
}

void LiveEvent::Advance(float seconds) {
    if (State == PlaybackState::Stopped)
        return;
    Elapsed += seconds;
    if (SinceCue)
        *SinceCue += seconds;
    for (LiveParameter& parameter : Parameters)
        parameter.Advance(seconds);

    const bool stopping = State == PlaybackState::Stopping;
    const float fadeTime = stopping ? Event->FadeOut : Event->FadeIn;
    // With a FadeOut of 2 s, a step of 0.5 s takes off 0.25, so four steps silence it. Without a
    // fade time one step covers the whole way.
    Fade = MoveTowards(Fade, stopping ? 0 : 1, fadeTime > 0 ? seconds / fadeTime : 1);
    if ((stopping && Fade == 0) || HasPlayedOut())
        End();
}

void LiveEvent::Follow() {
    if (Followed)
        Position = Followed->Position();
}

double LiveEvent::Timeline() const {
    // With a Length of 4, 9 s in reads as 1. A Length of 0 must not reach fmod, which would give
    // NaN.
    return Event->IsOneShot || Event->Length <= 0 ? Elapsed : std::fmod(Elapsed, Event->Length);
}

LiveParameter* LiveEvent::FindParameter(ParameterId id) {
    for (LiveParameter& parameter : Parameters)
        if (parameter.Definition && parameter.Definition->Id == id)
            return &parameter;
    return nullptr;
}

bool LiveEvent::HasPlayedOut() const {
    // Once cued, only the ending's length counts. A loop without a cue never plays out.
    return SinceCue ? *SinceCue >= Event->EndingLength : Event->IsOneShot && Elapsed >= Event->Length;
}

void LiveEvent::End() {
    State = PlaybackState::Stopped;
    Elapsed = 0;
}

}
