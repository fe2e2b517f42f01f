/*
 * Turns a recipe into finished channels. Render mixes the body's lines in stereo, adds reverb,
 * folds to mono unless the space is flat, then closes the loop or trims the tail, and levels. For
 * each line, Place decides when and how loud it sounds, Raw makes the sound, and Sound filters and
 * normalizes it. A "use" line leads from Raw back into Mix, so groups nest. One generator serves
 * the whole recipe, so an added or reordered draw changes what comes after it.
 */
#include "Recipe.h"

#include "Sampler.h"
#include "Speech.h"
#include "engine/audio/AudioIds.h"

namespace vessen::inline baking {
namespace {

class Renderer {
public:
    std::map<std::string, std::string> Subtitles;

    // Seeded by a hash of the recipe, so an unchanged one draws the same numbers again. The chords
    // lose their commas because ReadPhrase takes one character for each measure.
    Renderer(const Line& recipe, Sampler& sampler)
        : sampler(sampler), chance(static_cast<uint32_t>(AudioGuid::FromName(recipe.Canonical()).High)),
          chords(recipe.Text("chords")) {
        std::erase(chords, ',');
    }

    Stereo Mix(const std::vector<Line>& lines, float semitones, float loopSeconds) {
        Stereo mix;
        for (const Line& line : lines)
            Place(mix, line, semitones + line.Number("pitch", 0), loopSeconds);
        return mix;
    }

private:
    /// Sounds a line as often as it asks, each time a little different.
    void Place(Stereo& mix, const Line& line, float semitones, float loopSeconds) {
        const Sweep every = line.ToSweep(line.Text("every", "1"));
        const float over = line.Number("over", loopSeconds);
        const bool fills = line.Has("every") && !line.Has("times");
        const float times = line.Number("times", 1);
        if (fills && over <= 0)
            line.Fail("a repeat needs times=, over= or a loop to fill");

        double time = 0;
        // With every=0.5 over=2 it sounds at 0, 0.5, 1 and 1.5 s; the margin keeps rounding from
        // adding one at 2. Counted repeats run progress from 0 to 1: times=5 gives 0, 0.25, 0.5,
        // 0.75, 1.
        for (float n = 0; fills ? time < over - 1e-3 : n < times; ++n) {
            const float progress = fills ? static_cast<float>(time) / over : n / std::max(times - 1, 1.0f);
            const float shift = line.Number("climb", 0) * progress + Around(line.Number("scatter", 0));
            // A repeated line is told of no loop, or without len= each sounding would last all the
            // way round.
            const Mono sound = Sound({line, chance, semitones + shift, line.Has("every") ? 0 : loopSeconds});

            const float gain = FromDecibels(line.Number("gain", 0) + line.Number("swell", 0) * progress -
                                            line.Number("uneven", 0) * chance.Next());
            // Equal power: pan -1 is angle 0, left only; pan 0 gives both sides about 0.71.
            const float angle =
                (Clamp(line.Number("pan", 0) + Around(line.Number("spread", 0)), -1.0f, 1.0f) + 1) * Pi / 4;
            // Jitter moves this sounding alone; it is not added to the running time, so the beat
            // does not drift.
            const size_t at = FramesIn(line.Number("at", 0) + time + line.Number("jitter", 0) * chance.Next());
            AddTo(mix[0], sound, at, gain * std::cos(angle));
            AddTo(mix[1], sound, at, gain * std::sin(angle));
            time += every.At(progress);
        }
    }

    /// Every line comes out equally loud, so its gain alone sets its place in the mix.
    Mono Sound(const Stroke& stroke) {
        Mono sound = Raw(stroke);
        for (const std::string side : {"above", "below"}) {
            if (!stroke.Source.Has(side))
                continue;
            Filter filter;
            filter.Tune(stroke.Source.Number(side, 0));
            const auto kept = side == "above" ? &Filter::Outputs::High : &Filter::Outputs::Low;
            for (float& sample : sound)
                sample = filter.Run(sample).*kept;
        }
        Normalize(sound);
        return sound;
    }

    Mono Raw(const Stroke& stroke) {
        const Line& line = stroke.Source;
        const std::map<std::string, Mono (*)(const Stroke&)> synthesized{
            {"tone", &Tone}, {"noise", &Noise}, {"ring", &Ring}, {"creak", &Creak}};
        const std::string& kind = line.Word(0);
        if (synthesized.contains(kind))
            return synthesized.at(kind)(stroke);
        if (kind == "play")
            return sampler.Play(stroke, ReadPhrase(line, chords, stroke.LoopSeconds));
        if (kind == "hold")
            return Hold(stroke);
        if (kind == "use") {
            // With a loop of 0 nothing in the group becomes a bed. The sides are summed because
            // the outer line pans the group as a whole.
            Stereo mix = Mix(line.Body, stroke.Semitones, 0);
            AddTo(mix[0], mix[1]);
            return mix[0];
        }
        if (kind == "speak") {
            Recording recording = Speak(line.Body);
            Subtitles = std::move(recording.Subtitles);
            return recording.Sound;
        }
        line.Fail("no such kind of sound");
    }

    /// An instrument's steady tone, without its attack.
    Mono Hold(const Stroke& stroke) {
        constexpr double Attack = 0.5;  // s
        std::vector<Note> notes = ReadPhrase(stroke.Source, chords, 0);
        // Every note starts at 0, so the phrase becomes one chord, and the 1.1 outweighs the
        // Sampler's release at 95 %. For 8.25 s the length is 9.625 s, let go after 9.14 s, past
        // the 8.75 s that are used.
        for (Note& note : notes)
            note = {note.Key, 0, 1.1 * (Attack + static_cast<double>(stroke.Frames()) / Rate)};
        Mono sound = sampler.Play(stroke, notes);
        sound.erase(sound.begin(), sound.begin() + static_cast<ptrdiff_t>(FramesIn(Attack)));
        sound.resize(stroke.Frames());
        return stroke.Shaped(std::move(sound));
    }

    float Around(float reach) { return chance.Range(-reach, reach); }

    Sampler& sampler;
    Random chance;
    std::string chords;
};

}

Rendering Render(const Line& recipe, Sampler& sampler) {
    const float loop = recipe.Number("loop", 0);
    Renderer renderer(recipe, sampler);
    Stereo mix = renderer.Mix(recipe.Body, 0, loop);
    if (recipe.Number("reverb", 0) > 0)
        AddReverb(mix, recipe.Number("reverb", 0), recipe.Number("decay", 1.6f));

    Rendering result{{mix.begin(), mix.end()}, std::move(renderer.Subtitles)};
    if (recipe.Text("space") != "flat") {
        AddTo(result.Channels[0], result.Channels[1]);
        result.Channels.pop_back();
    }
    // Comes after the reverb, so that its tail goes round the loop too. A sound with subtitles
    // keeps its closing silence.
    if (loop > 0)
        for (Mono& channel : result.Channels)
            WrapAround(channel, FramesIn(loop));
    else if (result.Subtitles.empty())
        TrimTail(result.Channels);

    const float loudness = std::max(Loudness(result.Channels.front()), Loudness(result.Channels.back()));
    if (!std::isfinite(loudness))
        recipe.Fail("the sound is not finite");
    // One factor for both channels keeps their balance; silence gets 0 instead of a division by
    // zero.
    for (Mono& channel : result.Channels)
        Scale(channel, loudness > 0 ? FromDecibels(recipe.Number("level", -22)) / loudness : 0);
    return result;
}

}
