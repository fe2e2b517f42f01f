/*
 * Plays clips by launching event instances that follow the source's object. Play keeps the handle
 * of what it launched, so that Stop and a later Play can end it, while a one-shot's handle is
 * dropped and the sound runs on by itself.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/SoundBank.h"

namespace vessen::inline engine {

VESSEN_REGISTER(AudioClip);
VESSEN_REGISTER(AudioSource);

void AudioClip::Describe(TypeInfo<AudioClip>& type) {
    type.Field("Event", &AudioClip::Event);
}

// An unknown event fails as the clip loads, not when it is first played.
void AudioClip::OnLoaded() {
    if (!Service<SoundBank>().Find(Event))
        throw ContentError("The sound bank has no event [{}].", Event);
}

void AudioSource::Describe(TypeInfo<AudioSource>& type) {
    type.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake)
        Play();
}

void AudioSource::Play() {
    Stop();
    if (Clip)
        instance = Launch(*Clip, Volume);
}

void AudioSource::Stop() {
    instance.Stop(StopMode::Immediate);
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) const {
    // A Volume of 0.5 and a scale of 0.5 launch at 0.25.
    if (clip)
        Launch(*clip, Volume * volumeScale);
}

EventInstance AudioSource::Launch(const AudioClip& clip, float volume) const {
    const EventInstance launched = EventInstance::Create(Service<SoundBank>().Get(clip.Event));
    // Place and volume are set before the start, so the first sound already has them.
    launched.AttachTo(GetTransform());
    launched.SetVolume(volume);
    launched.Start();
    launched.Release();
    return launched;
}

}
