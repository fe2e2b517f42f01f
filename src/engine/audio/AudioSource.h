#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/EventInstance.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// A sound of the bank as an asset, for components that play clips on a source of their own.
class AudioClip final : public Asset {
public:
    /// Its path in the bank.
    std::string Event;

    static void Describe(TypeInfo<AudioClip>& type);

private:
    void OnLoaded() override;
};

/// Plays clips at its object.
class AudioSource final : public Component {
public:
    Ref<AudioClip> Clip;
    float Volume = 1;  ///< linear factor
    /// Plays the clip whenever the source is enabled.
    bool PlayOnAwake = false;

    static void Describe(TypeInfo<AudioSource>& type);

    void Play();
    void Stop();
    bool IsPlaying() const { return instance.IsPlaying(); }
    /// Over whatever else the source is playing.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1) const;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    EventInstance Launch(const AudioClip& clip, float volume) const;

    EventInstance instance;
};

}
