/*
 * Filters, mixes, levels, loops and trims sounds held as plain vectors of samples. The filter
 * carries two state values from sample to sample; the free functions keep nothing between calls.
 * Loudness is the shared measure: Normalize divides by it, and TrimTail sets its floor from it.
 */
#include "Dsp.h"

#include "engine/math/Scalar.h"

namespace vessen::inline baking {

void Filter::Tune(float frequency, float q) {
    // The tangent grows without bound towards half the rate, so the frequency stops at 45% of the
    // rate, 19845 Hz. The state is left alone, so retuning in mid-sound does not restart the
    // filter.
    g = std::tan(Pi * Clamp(frequency, 10.0f, Rate * 0.45f) / Rate);
    k = 1 / q;
}

Filter::Outputs Filter::Run(float input) {
    const float band = (first + g * (input - second)) / (1 + g * (g + k));
    const float low = second + g * band;
    first = 2 * band - first;
    second = 2 * low - second;
    return {low, band * k, input - k * band - low};
}

void AddTo(Mono& target, const Mono& source, size_t offset, float gain) {
    target.resize(std::max(target.size(), offset + source.size()));
    for (size_t i = 0; i < source.size(); ++i)
        target[offset + i] += source[i] * gain;
}

void Scale(Mono& sound, float gain) {
    for (float& sample : sound)
        sample *= gain;
}

float Loudness(const Mono& sound) {
    constexpr size_t Window = Rate / 10;
    double energy = 0, most = 0;
    float peak = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        energy += sound[i] * sound[i] - (i >= Window ? sound[i - Window] * sound[i - Window] : 0);
        most = std::max(most, energy);
        peak = std::max(peak, std::abs(sound[i]));
    }
    // A lone sample of 1 has an RMS of only about 0.015 over the window, so the peak rule decides
    // and gives 0.2.
    return std::max(static_cast<float>(std::sqrt(most / Window)), peak / 5);
}

void Normalize(Mono& sound) {
    if (const float loudness = Loudness(sound); loudness > 0)
        Scale(sound, 1 / loudness);
}

void AddReverb(Stereo& sound, float amount, float decaySeconds) {
    // Eight delay lines of unrelated lengths, fed back through a Householder reflection and dulled on every round.
    constexpr std::array<size_t, 8> Lengths{887, 1153, 1429, 1721, 2083, 2399, 2851, 3323};
    constexpr float Brightness = 0.55f;
    struct Delay {
        Mono Samples;
        float Feedback, Dulled = 0;
        size_t At = 0;
    };
    std::vector<Delay> delays;
    // Each round loses its share of 60 dB: with a decay of 2 s, the line of 887 samples loses
    // about 0.6 dB a round.
    for (const size_t length : Lengths)
        delays.push_back({Mono(length), FromDecibels(-60 * static_cast<float>(length) / (decaySeconds * Rate))});

    const size_t frames = sound[0].size() + FramesIn(decaySeconds);
    sound[0].resize(frames);
    sound[1].resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const std::array dry{sound[0][i], sound[1][i]};
        float sum = 0;
        // All lines are read before one is written, since each write needs the sum.
        for (Delay& delay : delays)
            sum += delay.Dulled += Brightness * (delay.Samples[delay.At] * delay.Feedback - delay.Dulled);
        for (size_t n = 0; n < delays.size(); ++n) {
            Delay& delay = delays[n];
            sound[n % 2][i] += delay.Dulled * amount * (n & 2 ? -0.4f : 0.4f);
            delay.Samples[delay.At] = dry[n / 4] + delay.Dulled - sum / 4;
            if (++delay.At == delay.Samples.size())
                delay.At = 0;
        }
    }
}

void WrapAround(Mono& sound, size_t frames) {
    // The loop length must be above zero. A longer tail wraps again: with 100 frames, sample 250
    // lands on 50.
    for (size_t i = frames; i < sound.size(); ++i)
        sound[i % frames] += sound[i];
    sound.resize(frames);
}

// Needs at least one channel, and all of equal length. In silence the floor is 0 and no sample
// lies below it, so nothing is cut.
void TrimTail(std::span<Mono> channels) {
    constexpr size_t FadeFrames = Rate / 100;
    const float floor = Loudness(channels[0]) * FromDecibels(-45);
    size_t end = channels[0].size();
    while (end > 0 && std::ranges::all_of(channels, [&](const Mono& one) { return std::abs(one[end - 1]) < floor; }))
        --end;
    for (Mono& channel : channels) {
        channel.resize(end + FadeFrames);
        for (size_t i = 0; i < FadeFrames; ++i)
            channel[end + i] *= 1 - static_cast<float>(i) / FadeFrames;
    }
}

}
