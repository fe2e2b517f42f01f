/*
 * Reads SRT cues one after another, each as a number, two times and a paragraph of text. The steps
 * share one cursor that is not set back, so a parser serves for a single text.
 */
#include "game/dialogue/SrtParser.h"

#include "game/dialogue/ParserUtils.h"

namespace vessen::inline game {
namespace {

using namespace ParserUtils;

/// Whether the next lines are a cue's number and times, which means that the cue being read has no text.
bool IsCueNext(std::string_view text, int cursor) {
    // The cursor is a copy, so looking ahead does not move the parser.
    SkipTillNewLine(text, cursor);
    const std::string number = ParseLine(text, cursor);
    return !number.empty() && ReadUntilNumber(number).empty() && ParseLine(text, cursor).find("-->") != text.npos;
}

}

std::vector<SubtitleLine> SrtParser::ParseSrt(std::string_view text) {
    std::vector<SubtitleLine> cues;
    for (SkipTillNumber(text, cursor); cursor < std::ssize(text); SkipTillNumber(text, cursor))
        cues.push_back(ReadCue(text));
    return cues;
}

SubtitleLine SrtParser::ReadCue(std::string_view text) {
    constexpr float Millisecond = 0.001f;
    SubtitleLine cue;
    cue.Id = ReadNextInt(text, cursor);
    cue.StartTime = ParseTimeValue(text, cursor, Millisecond);
    cue.EndTime = ParseTimeValue(text, cursor, Millisecond);
    if (IsCueNext(text, cursor))
        SkipTillNewLine(text, cursor);
    else
        cue.Lines = ParseLines(text, cursor);
    return cue;
}

}
