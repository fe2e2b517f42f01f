#pragma once

#include "game/dialogue/SubtitleAsset.h"

namespace vessen::inline game {

/// Reads one text of SRT cues.
class SrtParser {
public:
    /// Throws ContentError for a cue's number or time that cannot be read.
    std::vector<SubtitleLine> ParseSrt(std::string_view text);

private:
    SubtitleLine ReadCue(std::string_view text);

    int cursor = 0;
};

}
