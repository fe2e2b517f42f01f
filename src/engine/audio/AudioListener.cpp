/*
 * Keeps the enabled listeners in the audio system's list, in the order in which they were enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace vessen::inline engine {

VESSEN_REGISTER(AudioListener);

void AudioListener::OnEnable() {
    Service<AudioSystem>().listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Service<AudioSystem>().listeners, Ref<AudioListener>(this));
}

}
