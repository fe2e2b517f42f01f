/*
 * Draws an index anew for each play, so the same clip may come twice running.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"

namespace vessen::inline core {

/// Plays any one of its clips.
class RandomAudioPlayer {
public:
    explicit RandomAudioPlayer(std::vector<Ref<AudioClip>> clips) : clips(std::move(clips)) {}

    void PlayOneShot(const AudioSource& source) {
        // With an empty list no index is valid, and at throws.
        source.PlayOneShot(clips.at(random.Range(0, static_cast<int>(clips.size()))));
    }

private:
    std::vector<Ref<AudioClip>> clips;
    Random random;
};

}
