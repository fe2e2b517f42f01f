#pragma once

#include "Line.h"

namespace vessen::inline baking {

inline constexpr double MeasureSeconds = 2;

struct Note {
    int Key;
    double Start, Length;  ///< s
};

/// The notes of a "play INSTRUMENT ..." line. With a length to fill, the phrase repeats until it has.
/// The chords are a root letter for each measure, which a phrase's numbers count up from in the scale of C.
std::vector<Note> ReadPhrase(const Line& line, std::string_view chords, double fillSeconds);

}
