#pragma once

#include "Dsp.h"
#include "Line.h"

namespace vessen::inline baking {

/// The lines of a screenplay that take time, as "say SPEAKER TEXT", with the options of that speaker, and "beat".
std::vector<Line> ReadScreenplay(std::string_view name, std::string_view text, const std::map<std::string, Line>& cast);

struct Recording {
    Mono Sound;
    /// SRT text for each speaker, timed by the sound itself.
    std::map<std::string, std::string> Subtitles;
};

Recording Speak(const std::vector<Line>& script);

}
