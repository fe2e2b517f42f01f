#pragma once

#include "Dsp.h"
#include "Line.h"
#include "engine/math/Random.h"

namespace vessen::inline baking {

/// One sounding of a recipe's line.
struct Stroke {
    const Line& Source;
    Random& Chance;
    float Semitones = 0;
    /// Of the loop that the line lies in; 0 outside one.
    float LoopSeconds = 0;

    /// In a loop, a line without a length lasts all the way round.
    bool IsBed() const { return LoopSeconds > 0 && !Source.Has("len"); }
    /// For a bed, with the overlap in which its end fades into its beginning.
    size_t Frames() const;
    /// The frequency that a word of the line gives, transposed.
    Sweep Frequency(size_t word) const;
    /// Applies the line's envelope and tremolo, or a bed's crossfade.
    Mono Shaped(Mono sound) const;
};

/// "tone FREQUENCY": a sine; with harmonics=N a reedy one. vibrato=RATE:SEMITONES.
Mono Tone(const Stroke& stroke);
/// "noise FREQUENCY": a band of noise, the narrower the higher its q.
Mono Noise(const Stroke& stroke);
/// "ring MATERIAL FREQUENCY": something struck.
Mono Ring(const Stroke& stroke);
/// "creak RATE FREQUENCY": surfaces that stick and slip so many times a second, in a body of that resonance.
Mono Creak(const Stroke& stroke);

}
