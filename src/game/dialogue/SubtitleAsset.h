#pragma once

#include "game/dialogue/DialogueLine.h"

namespace vessen::inline game {

/// One cue.
struct SubtitleLine {
    int Id = 0;
    float StartTime = 0.0f, EndTime = 0.0f;  ///< s from the voice's start
    std::vector<std::string> Lines;

    static void Describe(TypeInfo<SubtitleLine>& type);
    std::string GetLinesAsOne() const;
};

/// What one speaker says in a voiced scene.
class SubtitleAsset final : public Asset {
public:
    DialogueSpeaker::PredefinedSpeaker Speaker = DialogueSpeaker::PredefinedSpeaker::Fennick;
    std::vector<SubtitleLine> Lines;

    static void Describe(TypeInfo<SubtitleAsset>& type);
    /// Null between cues.
    const SubtitleLine* LineAt(float seconds) const;
};

}
