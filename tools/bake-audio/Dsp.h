#pragma once

#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace vessen::inline baking {

inline constexpr int Rate = 44100;  ///< Hz

using Mono = std::vector<float>;
using Stereo = std::array<Mono, 2>;

inline size_t FramesIn(double seconds) {
    return static_cast<size_t>(std::llround(seconds * Rate));
}

inline float FromDecibels(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

/// A two-pole filter whose frequency may change with every sample.
class Filter {
public:
    struct Outputs {
        float Low, Band, High;
    };

    void Tune(float frequency, float q = 0.707f);
    Outputs Run(float input);

private:
    float g = 0, k = 0, first = 0, second = 0;
};

/// The target grows as needed.
void AddTo(Mono& target, const Mono& source, size_t offset = 0, float gain = 1);
void Scale(Mono& sound, float gain);
/// The RMS of the loudest tenth of a second, but at least a fifth of the peak: -14 dB is the most that cannot clip.
float Loudness(const Mono& sound);
void Normalize(Mono& sound);
/// Adds a wooden hall's answer, and lengthens the sound by it.
void AddReverb(Stereo& sound, float amount, float decaySeconds);
/// Lays what lies beyond the loop's end over its beginning, which leaves no seam.
void WrapAround(Mono& sound, size_t frames);
/// Cuts the tail where it has died away.
void TrimTail(std::span<Mono> channels);

}
