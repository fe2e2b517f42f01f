/*
 * Turns the state of a LiveEvent into sounding voices, one step for each call of Follow. Layers
 * that are due start first, then every track gets its gain and position, waiting voices begin
 * together, and finished tracks are dropped. Starts and parameter touches are cleared from the
 * live event as they are taken, so that none acts twice.
 */
#include "engine/audio/Playback.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline engine {
namespace {

constexpr float CueCrossfade = 0.15f;  ///< s
constexpr float SoloFade = 1.0f;       ///< s

float ValueOf(std::string_view name, LiveEvent& live, const MixState& state) {
    // The event's own parameter hides a global one of the same name; a name found in neither reads
    // as 0.
    const LiveParameter* parameter = FindByName(live.Parameters, name);
    if (!parameter)
        parameter = FindByName(state.Globals, name);
    return parameter ? parameter->Current : 0;
}

/// Falls with the inverse of the distance, and is led down to nothing over the far half of the range.
float Attenuation(float distance, float minimum, float maximum) {
    if (distance <= minimum)
        return 1;
    // For a range of 2 to 10 the extra fall begins at 6. At 8 the gain is 0.25 * 0.5 = 0.125, and
    // at 10 it is 0.
    return minimum / distance * SmoothStep(InverseLerp(maximum, (minimum + maximum) / 2, distance));
}

}

void Playback::Follow(LiveEvent& live, const MixState& state) {
    // A sound that ended by itself keeps its fade, and so rings out even when game time ran ahead of the output.
    if (live.State == PlaybackState::Stopped && live.Fade == 0) {
        // An event started and stopped at once between two calls is dropped here unheard.
        live.PendingStart.reset();
        tracks.clear();
        return;
    }
    // Comes before the gains are set, so that a new voice has its loudness and place before it is
    // first played.
    StartDueLayers(live, state);

    float gain = live.Volume * live.Fade * state.BusGains[static_cast<size_t>(live.Event->Bus)];
    Vector3 position;
    if (live.Event->Is3D && live.Position) {
        // Into the listener's own frame: the conjugate of a unit quaternion is its inverse.
        // Turning keeps the length, which therefore still serves as the distance.
        position = glm::conjugate(state.ListenerRotation) * (*live.Position - state.ListenerPosition);
        gain *= Attenuation(Length(position), live.MinDistance, live.MaxDistance);
    }

    std::vector<Voice*> waiting;
    for (const Track& track : tracks) {
        track.Sound->Feed();
        track.Sound->SetGain(gain * GainOf(track, live, state));
        track.Sound->SetPosition(position);
        if (track.Sound->IsWaiting())
            waiting.push_back(track.Sound.get());
    }
    if (!waiting.empty())
        Voice::PlayTogether(waiting);

    std::erase_if(tracks, [&](const Track& track) {
        // An empty SinceCue compares as less than any number, so a loop that was not cued stays.
        if (track.Layer->Timing == LayerTiming::Loop && live.SinceCue >= CueCrossfade)
            return true;
        if (track.Layer->Timing == LayerTiming::Solo && live.Elapsed - track.Began >= live.Event->Length)
            return true;
        return track.Sound->IsOver();
    });
}

void Playback::StartDueLayers(LiveEvent& live, const MixState& state) {
    const std::optional<double> start = std::exchange(live.PendingStart, std::nullopt);
    if (start) {
        tracks.clear();
        cued = false;
        // Twelve semitones double the pitch. With a variation of 2, a draw of 0.5 is one semitone
        // up, a factor of about 1.059. All layers of this play share it.
        pitch = std::exp2(state.Output.Variation.Range(-1.0f, 1.0f) * live.Event->PitchVariation / 12);
    }
    // The exchange runs only when there is a cue, so cued turns true just once and the ending is
    // not started again on later calls.
    const bool cue = live.SinceCue && !std::exchange(cued, true);

    for (const SoundLayer& layer : live.Event->Layers) {
        if (layer.Timing == LayerTiming::Solo) {
            LiveParameter* trigger = FindByName(live.Parameters, layer.SelectBy);
            // Touched is taken before the tracks are looked at, so a value set while nothing
            // sounds does not start a solo later.
            if (trigger && std::exchange(trigger->Touched, false) && !tracks.empty()) {
                // Read before the old solo is erased, since that may be the front track, or the
                // only one.
                const double offset = start.value_or(tracks.front().Sound->Offset());
                std::erase_if(tracks, [&](const Track& track) { return track.Layer == &layer; });
                StartLayer(layer, offset, live, state);
            }
        } else if (layer.Timing == LayerTiming::Ending ? cue : start.has_value()) {
            StartLayer(layer, layer.Timing == LayerTiming::Ending ? 0 : *start, live, state);
        }
    }
}

void Playback::StartLayer(const SoundLayer& layer, double offset, LiveEvent& live, const MixState& state) {
    const int count = static_cast<int>(layer.Files.size());
    const int choice = layer.SelectBy.empty()
                           ? state.Output.Variation.Range(0, count)
                           : (RoundToInt(ValueOf(layer.SelectBy, live, state)) % count + count) % count;
    const bool looping = layer.Timing == LayerTiming::Loop || layer.Timing == LayerTiming::Solo;
    Guard(nullptr, live.Event->Path, [&] {
        tracks.push_back(
            {&layer, std::make_unique<Voice>(state.Output, layer.Files.at(choice), looping, offset), live.Elapsed});
        tracks.back().Sound->SetPitch(pitch);
    });
}

float Playback::GainOf(const Track& track, LiveEvent& live, const MixState& state) {
    const SoundLayer& layer = *track.Layer;
    // SilentAt may lie above FullAt, and the layer then fades as the parameter rises: with 1 and
    // 0, a value of 0.25 gives 0.75.
    float gain =
        layer.FadeBy.empty() ? 1 : InverseLerp(layer.SilentAt, layer.FullAt, ValueOf(layer.FadeBy, live, state));
    if (layer.Timing == LayerTiming::Loop && live.SinceCue)
        gain *= 1 - Clamp01(static_cast<float>(*live.SinceCue) / CueCrossfade);
    if (layer.Timing == LayerTiming::Solo) {
        const double age = live.Elapsed - track.Began;
        // The nearer end of the round decides. In a round of 8 s the gain is 0.5 at 0.5 s, full
        // from 1 to 7 s, and 0.25 at 7.75 s.
        gain *= Clamp01(static_cast<float>(std::min(age, live.Event->Length - age)) / SoloFade);
    }
    return gain;
}

}
