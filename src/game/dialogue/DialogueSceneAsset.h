#pragma once

#include "game/dialogue/SubtitleAsset.h"

#include <map>
#include <span>

namespace vessen::inline game {

/// A scene of the story. The build makes "Assets/Dialogue/A/B" from the screenplay of that path.
class DialogueSceneAsset final : public Asset {
public:
    struct Params : ScriptParams<Params> {
        /// Handed out in turn to the speakers of prototype dialogue.
        std::vector<Color> SpeakerColors;

        static void Describe(TypeInfo<Params>& type);
    };
    using Cast = std::map<std::string, DialogueSpeaker>;

    std::string Identifier, SceneTitle;
    AmbitGuid AudioEvent;
    /// For the voiced form: one for each speaker.
    std::vector<Ref<SubtitleAsset>> SubtitleLayers;
    /// The text form.
    std::vector<DialogueLine> Lines;

    static void Describe(TypeInfo<DialogueSceneAsset>& type);
    std::string ToString() const override { return "((Dialogue Scene Asset)" + Identifier + ")"; }
    bool IsVoiced() const;

    /// Reads a screenplay, and adds the speakers that it lacks to the cast. Lines that cannot be read are logged and
    /// left out. Empty for an ignored title or identifier; throws for a text without the two.
    static Ref<DialogueSceneAsset> ParseScriptFile(std::string_view text, Cast& replacedSpeakers,
                                                   bool splitOnPunctuation,
                                                   std::span<const std::string> ignoredSceneNames = {},
                                                   bool debugFormatErrors = false);
    /// Reads the older form, blocks between blank lines. The replacements take the speakers' places in the order found.
    static Ref<DialogueSceneAsset> ParsePrototypeDialogue(std::string_view text,
                                                          std::span<const DialogueSpeaker> speakerReplacements = {});
    /// Cuts at the first end of a sentence after every 30 characters.
    static std::vector<DialogueLine> SplitLine(std::string_view line, const DialogueSpeaker& speaker, bool splitLine);
};

}
