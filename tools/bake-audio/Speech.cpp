/*
 * Turns a screenplay into speech with subtitles. ReadScreenplay sorts the rows into "say" and
 * "beat" lines and gives each spoken one its speaker's options. Speak then strings them together:
 * each text is cut into subtitle pieces, Say voices a piece with flite, and the growing length of
 * the recording times the cues.
 */
#include "Speech.h"

#include "engine/system/Error.h"

#include <cstring>
#include <flite/flite.h>
#include <regex>

extern "C" {
cst_voice* register_cmu_us_awb(const char*);
cst_voice* register_cmu_us_rms(const char*);
cst_voice* register_cmu_us_slt(const char*);
}

namespace vessen::inline baking {
namespace {

// The gaps add up: after a line's last piece come 0.15 and 0.3 s, and a beat makes that 1.45 s.
constexpr double LeadIn = 0.3, SentenceGap = 0.15, TurnGap = 0.3, BeatGap = 1, LeadOut = 0.5;  ///< s
/// A subtitle ends at the first full stop after so many characters.
constexpr size_t ShortestSubtitle = 30;

std::vector<std::string> SplitIntoSubtitles(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (const std::string& word : Split(text, ' ')) {
        if (word.empty())
            continue;
        if (const std::string& last = pieces.back(); last.size() >= ShortestSubtitle && std::strchr(".!?", last.back()))
            pieces.emplace_back();
        pieces.back() += (pieces.back().empty() ? "" : " ") + word;
    }
    std::erase(pieces, "");
    return pieces;
}

/// The voices read only ASCII.
std::string ForTheVoice(std::string text) {
    // The order matters, since the last pattern deletes tags and every byte that is not printable
    // ASCII. Quotes and dashes are alternatives, not a bracketed set, because each is several
    // bytes in UTF-8.
    for (const auto& [from, to] : {std::pair{"’|‘", "'"}, {"—|–|…", ", "}, {"<[^>]*>|[^ -~]", ""}})
        text = std::regex_replace(text, std::regex(from), to);
    return text;
}

Mono Say(const Line& line, const std::string& text) {
    const std::map<std::string, cst_voice* (*)(const char*)> voices{
        {"awb", &register_cmu_us_awb}, {"rms", &register_cmu_us_rms}, {"slt", &register_cmu_us_slt}};
    const auto found = voices.find(line.Text("voice"));
    if (found == voices.end())
        line.Fail("the speaker's voice must be awb, rms or slt");
    cst_voice* voice = found->second(nullptr);

    // Played back faster, a voice comes from a smaller throat; it speaks that much more slowly to make up for it.
    const float speed = std::exp2(line.Number("pitch", 0) / 12);
    feat_set_float(voice->features, "duration_stretch", speed / line.Number("pace", 1));
    const std::unique_ptr<cst_wave, void (*)(cst_wave*)> wave(flite_text_to_wave(ForTheVoice(text).c_str(), voice),
                                                              &delete_wave);
    if (!wave || wave->num_samples == 0)
        line.Fail("the line cannot be spoken");
    cst_wave_resample(wave.get(), static_cast<int>(std::lround(Rate / speed / 1000)) * 1000);

    // The samples are 16-bit integers, which Normalize brings to the common level. Without the
    // trim, the voice's own trailing silence would lengthen the pauses and the cues.
    Mono sound(wave->samples, wave->samples + wave->num_samples);
    Normalize(sound);
    TrimTail({&sound, 1});
    return sound;
}

// Whole milliseconds, rounded down: 83.5 s becomes 00:01:23,500.
std::string SrtTime(size_t frame) {
    const size_t ms = frame * 1000 / Rate;
    return fmt::format("{:02}:{:02}:{:02},{:03}", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
}

}

std::vector<Line> ReadScreenplay(std::string_view name, std::string_view text,
                                 const std::map<std::string, Line>& cast) {
    // A turn is a name of one or two words in capitals at the start of a row, two or more spaces,
    // and the text. Indented rows continue it, unless they are wholly in parentheses.
    const std::regex turn(R"(([A-Z]+(?:\s[A-Z]+)?)\s{2,}(.*))"), beat(R"(\s*\(BEAT\))", std::regex::icase),
        direction(R"(\s{2,}\(.*\))"), continuation(R"(\s{2,}(.*\S.*))");
    const std::vector<std::string> rows = Split(text, '\n');
    std::vector<Line> script;
    std::string speaker;
    // The title and the identifier come first.
    for (size_t i = 2; i < rows.size(); ++i) {
        Line line{fmt::format("{}:{}", name, i + 1)};
        std::smatch match;
        if (std::regex_match(rows[i], match, turn)) {
            speaker = match[1];
            line.Words = {"say", speaker, match[2]};
        } else if (std::regex_match(rows[i], beat)) {
            script.push_back({line.Place, {"beat"}});
            continue;
        } else if (!std::regex_match(rows[i], direction) && std::regex_match(rows[i], match, continuation)) {
            // Becomes a line of its own, so it starts a new subtitle and has a turn's gap before
            // it.
            line.Words = {"say", speaker, match[1]};
        } else {
            continue;
        }
        if (!cast.contains(speaker))
            line.Fail(fmt::format("the bank has no speaker [{}]", speaker));
        line.Inherit(cast.at(speaker));
        script.push_back(line);
    }
    return script;
}

Recording Speak(const std::vector<Line>& script) {
    flite_init();
    Recording recording;
    // Cues are numbered for each speaker apart, as each has a separate SRT text.
    std::map<std::string, int> cueCounts;
    const auto pause = [&](double seconds) { recording.Sound.resize(recording.Sound.size() + FramesIn(seconds)); };

    pause(LeadIn);
    for (const Line& line : script) {
        if (line.Word(0) == "beat") {
            pause(BeatGap);
            continue;
        }
        const std::string& speaker = line.Word(1);
        for (const std::string& text : SplitIntoSubtitles(line.Word(2))) {
            // Taken before the piece is added, and its end before the pause, so a cue covers just
            // the spoken part.
            const size_t start = recording.Sound.size();
            AddTo(recording.Sound, Say(line, text), start);
            recording.Subtitles[speaker] += fmt::format("{}\n{} --> {}\n{}\n\n", ++cueCounts[speaker], SrtTime(start),
                                                        SrtTime(recording.Sound.size()), text);
            pause(SentenceGap);
        }
        pause(TurnGap);
    }
    pause(LeadOut);
    return recording;
}

}
