/*
 * Reads the words of a phrase into timed notes. ReadPhrase walks the words with a running time,
 * repeats them until the wanted length is filled, and asks KeyOf for each pitch. As the time runs
 * on through the repeats, numbered notes follow the chord of the measure they fall in.
 */
#include "Score.h"

#include <array>
#include <cmath>
#include <fmt/core.h>

namespace vessen::inline baking {
namespace {

constexpr double Tolerance = 1e-3;  ///< s

int KeyOf(const std::string& pitch, const Line& line, std::string_view chords, double time) {
    if (const std::optional<int> key = KeyOfNote(pitch))
        return *key;
    const int degree = static_cast<int>(line.ToNumber(pitch));
    if (chords.empty() || degree < 1)
        line.Fail("a numbered note counts from 1, and needs chords");
    // The tolerance puts a time a hair short of 4 s into the third measure, not the second. The
    // chords start over when they run out.
    const size_t root = std::string_view("CDEFGAB").find(
        chords[static_cast<size_t>(time / MeasureSeconds + Tolerance) % chords.size()]);
    if (root == std::string_view::npos)
        line.Fail("chords are the letters A to G");

    // Roots from G up lie below the octave's C, which keeps an accompaniment in one register.
    constexpr std::array Scale{0, 2, 4, 5, 7, 9, 11};
    // Over G, root 4, the note 3 gives step 6 and octave 3 + 0 - 1 = 2, so key 12 * 3 + 11 = 47.
    // Over C, the note 1 gives 48.
    const int step = static_cast<int>(root) + degree - 1;
    const int octave = static_cast<int>(line.Number("octave", 3)) + step / 7 - (root >= 4 ? 1 : 0);
    return 12 * (octave + 1) + Scale[step % 7];
}

}

std::vector<Note> ReadPhrase(const Line& line, std::string_view chords, double fillSeconds) {
    const double step = line.Number("step", 0.25f);
    std::vector<Note> notes;
    double time = 0;
    do {
        const double phraseStart = time;
        double barStart = time;
        for (size_t i = 2; i < line.Words.size(); ++i) {
            if (line.Words[i] == "|") {
                if (std::abs(std::remainder(time, MeasureSeconds)) > Tolerance)
                    line.Fail(
                        fmt::format("measure {:.0f} lasts {:.2f} s", barStart / MeasureSeconds + 1, time - barStart));
                barStart = time;
                continue;
            }
            // With a step of 0.25, "C4+E4:2" sounds two notes together for 0.5 s; "." only lets
            // time pass.
            const std::vector<std::string> halves = Split(line.Words[i], ':');
            const double length = step * (halves.size() > 1 ? line.ToNumber(halves[1]) : 1);
            if (halves[0] != ".")
                for (const std::string& pitch : Split(halves[0], '+'))
                    notes.push_back({KeyOf(pitch, line, chords, time), time, length});
            time += length;
        }
        // A phrase that takes no time would never fill the length, and the loop would not end.
        if (time <= phraseStart)
            line.Fail("there are no notes");
    } while (time < fillSeconds - Tolerance);

    // A phrase of 3 s in a loop of 8 s ends at 9 s and fails; one of 2 s fits four times.
    if (fillSeconds > 0 && time > fillSeconds + Tolerance)
        line.Fail("the phrase does not fit the loop a whole number of times");
    return notes;
}

}
