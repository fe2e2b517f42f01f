/*
 * Computes sounds from nothing but a line's numbers and the stroke's random generator. Tone,
 * Noise, Ring and Creak each fill a buffer, and all but Ring pass it to Stroke::Shaped for tremolo
 * and an envelope. In a loop, a line without len= is a bed: Noise and Creak make it longer by an
 * overlap that Shaped fades at both ends, while Tone makes it fit exactly.
 */
#include "Synthesis.h"

namespace vessen::inline baking {
namespace {

constexpr float BedOverlap = 0.25f;  ///< s
constexpr double Turn = 2 * std::numbers::pi;

struct Mode {
    float Ratio, Level, Life;  ///< each as a share of the fundamental's
};

// The ratios are not whole numbers throughout, which is what makes a partial sound struck rather
// than sung. The bell's 1 and 1.003 beat against each other: at 440 Hz, about 1.3 times a second.
const std::map<std::string, std::vector<Mode>> Materials{
    {"wood", {{1, 1, 1}, {1.58f, 0.5f, 0.7f}, {2.57f, 0.6f, 0.5f}, {3.9f, 0.35f, 0.3f}, {5.4f, 0.25f, 0.2f}}},
    {"metal",
     {{1, 1, 1},
      {1.47f, 0.7f, 0.8f},
      {2.09f, 0.8f, 0.7f},
      {2.56f, 0.5f, 0.6f},
      {3.63f, 0.5f, 0.4f},
      {5.1f, 0.3f, 0.3f}}},
    {"glass", {{1, 1, 1}, {2.32f, 0.5f, 0.6f}, {4.25f, 0.3f, 0.35f}, {6.63f, 0.15f, 0.2f}}},
    {"bell",
     {{0.5f, 0.3f, 1}, {1, 1, 0.9f}, {1.003f, 0.4f, 0.9f}, {2, 0.6f, 0.6f}, {3, 0.3f, 0.4f}, {4.2f, 0.25f, 0.2f}}},
    {"skin", {{1, 1, 1}, {1.59f, 0.45f, 0.6f}, {2.14f, 0.3f, 0.45f}, {2.65f, 0.2f, 0.3f}}}};

float Progress(size_t frame, size_t frames) {
    return static_cast<float>(frame) / static_cast<float>(frames);
}

// Drops the whole cycles while still in double; as a float, a large count would lose the precision
// of its fraction.
float Wave(double cycles) {
    return std::sin(static_cast<float>(Turn * (cycles - std::floor(cycles))));
}

/// An option written RATE:DEPTH.
struct Wobble {
    float Speed = 0, Depth = 0;

    // Without the option both values are 0, and At then gives 0 throughout.
    Wobble(const Line& line, const std::string& option) {
        const std::vector<std::string> values = Split(line.Text(option, "0:0"), ':');
        Speed = line.ToNumber(values.front());
        Depth = line.ToNumber(values.back());
    }
    float At(size_t frame) const { return Depth == 0 ? 0 : Depth * Wave(Speed * static_cast<double>(frame) / Rate); }
};

using Envelope = float (*)(float progress);

// Each takes progress from 0 to 1 and ends at 0. Where two ramps meet in a min, the first opens
// and the second closes: "flat" on 1.2 s rises for 0.12 s and falls for the last 0.2 s.
const std::map<std::string, Envelope> Envelopes{
    {"hit", [](float t) { return std::exp(-5 * t) * (1 - t); }},
    {"fall", [](float t) { return std::min(t * 20, (1 - t) * (1 - t)); }},
    {"swell", [](float t) { return std::sin(Pi * t) * std::sin(Pi * t); }},
    {"rise", [](float t) { return std::min(t * t, (1 - t) * 12); }},
    {"flat", [](float t) { return SmoothStep(std::min(t * 10, (1 - t) * 6)); }}};

void ApplyTremolo(Mono& sound, const Line& line) {
    const Wobble tremolo(line, "tremolo");
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] *= 1 + tremolo.At(i);
}

}

// In a loop of 8 s a bed has 8.25 s of frames.
size_t Stroke::Frames() const {
    return IsBed() ? FramesIn(LoopSeconds) + FramesIn(BedOverlap) : FramesIn(Source.Number("len", 0.2f));
}

Sweep Stroke::Frequency(size_t word) const {
    const Sweep written = Source.ToSweep(Source.Word(word));
    const float factor = std::exp2(Semitones / 12);
    return {written.From * factor, written.To * factor};
}

Mono Stroke::Shaped(Mono sound) const {
    ApplyTremolo(sound, Source);
    if (IsBed()) {
        const size_t overlap = FramesIn(BedOverlap);
        for (size_t i = 0; i < overlap; ++i) {
            // Square roots keep the power even where the end lies over the beginning: a quarter of
            // the way in, the gains are 0.5 and 0.87, whose squares add up to 1. The sound must
            // have the length that Frames gives.
            const float gain = std::sqrt(Progress(i, overlap));
            sound[i] *= gain;
            sound[sound.size() - 1 - i] *= gain;
        }
        return sound;
    }
    const auto envelope = Envelopes.find(Source.Text("env", "hit"));
    if (envelope == Envelopes.end())
        Source.Fail("no such envelope");
    // A millisecond of fade-in, needed because "hit" starts at full level.
    constexpr float ClickFreeFrames = Rate / 1000;
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] *= envelope->second(Progress(i, sound.size())) * Clamp01(static_cast<float>(i) / ClickFreeFrames);
    return sound;
}

Mono Tone(const Stroke& stroke) {
    Sweep frequency = stroke.Frequency(1);
    Mono sound(stroke.IsBed() ? FramesIn(stroke.LoopSeconds) : stroke.Frames());
    // A bed fits whole cycles into the loop, and so needs no crossfade.
    if (stroke.IsBed())
        frequency.To = frequency.From = std::round(frequency.From * stroke.LoopSeconds) / stroke.LoopSeconds;

    const Wobble vibrato(stroke.Source, "vibrato");
    const float harmonics = stroke.Source.Number("harmonics", 1);
    // The share of the frequency that a semitone makes, near enough for small depths: a depth of 1
    // moves 440 Hz by about 25 Hz.
    constexpr float Semitone = 0.0578f;
    double cycles = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const float now = frequency.At(Progress(i, sound.size())) * (1 + Semitone * vibrato.At(i));
        // Stops below half the sample rate, above which harmonics would fold back as false tones.
        for (float n = 1; n <= harmonics && n * now < Rate / 2; ++n)
            sound[i] += Wave(cycles * n) / n;
        // Adding up the phase keeps the wave unbroken while the frequency moves.
        cycles += static_cast<double>(now) / Rate;
    }
    if (!stroke.IsBed())
        return stroke.Shaped(std::move(sound));
    // Shaped would also fade the ends of a bed, which here already meet.
    ApplyTremolo(sound, stroke.Source);
    return sound;
}

Mono Noise(const Stroke& stroke) {
    const Sweep frequency = stroke.Frequency(1);
    const float q = stroke.Source.Number("q", 1);
    Mono sound(stroke.Frames());
    // Two filters in a row: one alone leaves a hiss over every rumble.
    Filter first, second;
    for (size_t i = 0; i < sound.size(); ++i) {
        // Retuning every 16 frames is enough to follow a sweep, and frame 0 tunes both filters
        // before their first use.
        if (i % 16 == 0) {
            first.Tune(frequency.At(Progress(i, sound.size())), q);
            second.Tune(frequency.At(Progress(i, sound.size())), q / 2);
        }
        sound[i] = second.Run(first.Run(stroke.Chance.Range(-1.0f, 1.0f)).Band).Band;
    }
    return stroke.Shaped(std::move(sound));
}

// Lasts for len= even in a loop and is never a bed. It takes no envelope, as every mode decays by
// itself.
Mono Ring(const Stroke& stroke) {
    const auto material = Materials.find(stroke.Source.Word(1));
    if (material == Materials.end())
        stroke.Source.Fail("no such material");
    Mono sound(FramesIn(stroke.Source.Number("len", 0.2f)));
    for (const Mode& mode : material->second) {
        const double step = stroke.Frequency(2).From * mode.Ratio / Rate;
        // The step is in cycles per frame, where 0.5 is the highest that can be represented; modes
        // from 0.4 up are left silent. The random level makes each strike a little different.
        const float level = step < 0.4 ? mode.Level * stroke.Chance.Range(0.7f, 1.0f) : 0;
        for (size_t i = 0; i < sound.size(); ++i)
            sound[i] +=
                level * Wave(step * static_cast<double>(i)) * std::exp(-7 * Progress(i, sound.size()) / mode.Life);
    }
    return sound;
}

Mono Creak(const Stroke& stroke) {
    const Sweep rate = stroke.Source.ToSweep(stroke.Source.Word(1));
    const Sweep body = stroke.Frequency(2);
    constexpr std::array Resonances{1.0f, 1.83f, 2.9f};
    std::array<Filter, Resonances.size()> filters;
    Mono sound(stroke.Frames());
    // Starting at 0 makes the first frame slip, which also tunes the filters before they run.
    float untilSlip = 0;  // frames
    for (size_t i = 0; i < sound.size(); ++i) {
        float slip = 0;
        if (--untilSlip <= 0) {
            const float progress = Progress(i, sound.size());
            slip = stroke.Chance.Range(0.5f, 1.0f);
            // Added to what is left, not set, so the fractions of a frame carry over and the rate
            // holds on average.
            untilSlip += Rate / rate.At(progress) * stroke.Chance.Range(0.92f, 1.08f);
            for (size_t n = 0; n < filters.size(); ++n)
                filters[n].Tune(body.At(progress) * Resonances[n], stroke.Source.Number("q", 14));
        }
        // The filters run on every frame: between slips their input is 0 and they ring on. Higher
        // resonances are quieter by their ratio.
        for (size_t n = 0; n < filters.size(); ++n)
            sound[i] += filters[n].Run(slip).Band / Resonances[n];
    }
    return stroke.Shaped(std::move(sound));
}

}
