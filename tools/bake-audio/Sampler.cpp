/*
 * Plays notes through one FluidSynth instance that is kept between calls. Play turns each note
 * into a press and a release, sorts these by frame, and lets RenderUntil fill the sound up to each
 * change before sending it. It then adds a tail, fades it and silences the synth, because whatever
 * still rang would be heard in the next call.
 */
#include "Sampler.h"

#include "engine/system/Error.h"

#include <fluidsynth.h>

namespace vessen::inline baking {
namespace {

constexpr int Channels = 16;
constexpr double ReleaseTail = 2.5;  ///< s

struct KeyChange {
    size_t Frame;
    int Channel, Key;
    int Velocity;  ///< 0 lets go
};

/// A player's touch: the downbeat firm, the offbeats light, and no two notes quite alike.
int VelocityOf(const Note& note, const Stroke& stroke) {
    const auto isOn = [&](double period) { return std::abs(std::remainder(note.Start, period)) < 0.01; };
    const int accent = isOn(MeasureSeconds) ? 5 : isOn(MeasureSeconds / 4) ? 0 : -7;
    const float written = stroke.Source.Number("velocity", 76);
    return Clamp(static_cast<int>(written + stroke.Chance.Range(-4.0f, 4.0f)) + accent, 1, 127);
}

}

// The settings must be complete before the synth is created from them. They are also declared
// before it, so they are destroyed after it.
Sampler::Sampler(const Path& soundFont)
    : settings(new_fluid_settings(), &delete_fluid_settings), synth(nullptr, &delete_fluid_synth) {
    fluid_settings_setnum(settings.get(), "synth.sample-rate", Rate);
    for (const char* feature : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"})
        fluid_settings_setint(settings.get(), feature, 0);
    synth.reset(new_fluid_synth(settings.get()));
    font = fluid_synth_sfload(synth.get(), soundFont.c_str(), 0);
    if (font == FLUID_FAILED)
        throw Error("The sound font [{}] cannot be loaded.", soundFont.string());
}

Mono Sampler::Play(const Stroke& stroke, const std::vector<Note>& notes) {
    const Line& line = stroke.Source;
    for (int channel = 0; channel < Channels; ++channel)
        if (fluid_synth_program_select(synth.get(), channel, font, static_cast<int>(line.Number("bank", 0)),
                                       static_cast<int>(line.Number("program", 0))) == FLUID_FAILED)
            line.Fail("the sound font has no such instrument");

    // Notes take turns on the channels, so that letting go of one does not cut short a later one of the same key.
    std::vector<KeyChange> changes;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& note = notes[i];
        const int channel = static_cast<int>(i % Channels);
        // The synth takes whole keys, so a transposition is rounded to the nearest semitone.
        const int key = note.Key + static_cast<int>(std::lround(stroke.Semitones));
        changes.push_back({FramesIn(note.Start), channel, key, VelocityOf(note, stroke)});
        changes.push_back({FramesIn(note.Start + note.Length * 0.95 + line.Number("ring", 0)), channel, key, 0});
    }
    // RenderUntil can only go forward, so the frames must not decrease.
    std::ranges::stable_sort(changes, {}, &KeyChange::Frame);

    Mono sound;
    for (const KeyChange& change : changes) {
        RenderUntil(sound, change.Frame);
        fluid_synth_noteon(synth.get(), change.Channel, change.Key, change.Velocity);
    }
    RenderUntil(sound, sound.size() + FramesIn(ReleaseTail));
    if (Loudness(sound) < 1e-5f)
        line.Fail("the instrument has no such notes");

    // Fades the last second to zero. The tail alone is longer than that, so the index cannot run
    // below the start.
    constexpr size_t FadeFrames = Rate;
    for (size_t i = 0; i < FadeFrames; ++i)
        sound[sound.size() - 1 - i] *= static_cast<float>(i) / FadeFrames;
    Mono rest;
    // Ten milliseconds are rendered and thrown away, to flush what the synth still gives out.
    fluid_synth_all_sounds_off(synth.get(), -1);
    RenderUntil(rest, Rate / 100);
    return sound;
}

// Extends the sound to an absolute frame, summing both sides into one. A frame before the current
// end would wrap the unsigned count.
void Sampler::RenderUntil(Mono& sound, size_t frame) {
    const size_t count = frame - sound.size();
    if (count == 0)
        return;
    Mono left(count), right(count);
    fluid_synth_write_float(synth.get(), static_cast<int>(count), left.data(), 0, 1, right.data(), 0, 1);
    AddTo(left, right);
    sound.insert(sound.end(), left.begin(), left.end());
}

}
