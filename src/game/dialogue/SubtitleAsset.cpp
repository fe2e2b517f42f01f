/*
 * Describes cues and their asset for reflection, and finds the cue that belongs to a moment of the
 * voice.
 */
#include "game/dialogue/SubtitleAsset.h"

#include <algorithm>
#include <fmt/format.h>

namespace vessen::inline game {

VESSEN_REGISTER(SubtitleAsset);

void SubtitleLine::Describe(TypeInfo<SubtitleLine>& type) {
    type.Field("id", &SubtitleLine::Id)
        .Field("StartTime", &SubtitleLine::StartTime)
        .Field("EndTime", &SubtitleLine::EndTime)
        .Field("Lines", &SubtitleLine::Lines);
}

std::string SubtitleLine::GetLinesAsOne() const {
    return fmt::format("{}", fmt::join(Lines, "\n"));
}

void SubtitleAsset::Describe(TypeInfo<SubtitleAsset>& type) {
    type.Field("Speaker", &SubtitleAsset::Speaker).Field("Lines", &SubtitleAsset::Lines);
}

const SubtitleLine* SubtitleAsset::LineAt(float seconds) const {
    // Both ends count and the first match wins: at 2.0, a cue from 1 to 2 comes before one from 2
    // to 3. The pointer leads into Lines and holds until they change.
    const auto found = std::ranges::find_if(
        Lines, [&](const SubtitleLine& line) { return line.StartTime <= seconds && seconds <= line.EndTime; });
    return found == Lines.end() ? nullptr : &*found;
}

}
