#pragma once

#include "engine/audio/LiveEvent.h"
#include "engine/audio/Voice.h"

namespace vessen::inline engine {

/// What all playbacks share in one frame.
struct MixState {
    Mixer& Output;
    std::array<float, 4> BusGains;
    std::span<LiveParameter> Globals;
    Vector3 ListenerPosition;
    Quaternion ListenerRotation;
};

/// The audible side of an instance: a voice for each layer that sounds. The game never reads anything back from it.
class Playback {
public:
    Playback() = default;
    Playback(Playback&&) = default;
    Playback& operator=(Playback&&) = default;

    void Follow(LiveEvent& live, const MixState& state);
    bool IsOver() const { return tracks.empty(); }

private:
    struct Track {
        const SoundLayer* Layer;
        std::unique_ptr<Voice> Sound;
        double Began;  ///< s of the instance's time
    };

    void StartDueLayers(LiveEvent& live, const MixState& state);
    void StartLayer(const SoundLayer& layer, double offset, LiveEvent& live, const MixState& state);
    static float GainOf(const Track& track, LiveEvent& live, const MixState& state);

    std::vector<Track> tracks;
    float pitch = 1;
    bool cued = false;
};

}
