// The two grammars of DialogueSceneAsset.

#include "engine/assets/Assets.h"
#include "engine/system/Log.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/dialogue/ParserUtils.h"

#include <algorithm>
#include <regex>

namespace vessen::inline game {
namespace {

using ParserUtils::Split, ParserUtils::TrimStart;

// The title and the identifier take the rows before this one, so it is also the least number of
// rows.
constexpr size_t FirstScriptLine = 2;

/// Remembers who spoke when, so that blocks without a name can alternate.
class PrototypeReader {
public:
    std::vector<DialogueLine> Lines;

    // The replacements are only viewed, so they must outlive the reader.
    explicit PrototypeReader(std::span<const DialogueSpeaker> replacements) : replacements(replacements) {}

    void ReadBlock(std::string_view block) {
        const DialogueSpeaker command{.Name = "Command", .TextColor = Color::Black, .NonCharacter = true};
        const DialogueSpeaker narrator{.Name = "Narrator", .TextColor = {1.0f, 0.96f, 0.637f}};
        // The first character decides for the whole block: its rows all go to the narrator or the
        // stage direction, except those that start with '#', which are commands in any block.
        const DialogueSpeaker* fixed = block.starts_with('<')   ? &narrator
                                       : block.starts_with('(') ? &DialogueSpeaker::StageDirection()
                                                                : nullptr;
        int speaker = Nobody;
        for (const std::string& row : Split(block, "\n")) {
            const std::string line(TrimStart(row));
            std::smatch name;
            if (row.empty())
                continue;
            if (line.starts_with('#'))
                Lines.push_back({command, line, line});
            else if (fixed)
                Lines.push_back({*fixed, line});
            else if (speaker == Nobody && std::regex_search(line, name, bracketedName))
                speaker = Named(name[1]);
            else
                Lines.push_back({Replaced(speaker == Nobody ? speaker = Unnamed() : speaker), line});
        }
        // Narration and stage directions leave the alternation as it was, so a reply after them
        // still goes to the other speaker.
        if (!fixed)
            lastSpeaker = speaker;
    }

private:
    static constexpr int Nobody = -1;

    int Discover(std::string name) {
        const std::vector<Color>& colors = DialogueSceneAsset::Params::Instance().SpeakerColors;
        if (colors.empty())
            throw Error("There are no speaker colours to hand out.");
        // Colours are handed out in order and start again when they run out: with three of them,
        // the fourth speaker gets the first colour. Speakers are passed on as indices, which stay
        // valid while this vector grows.
        discovered.push_back({std::move(name), colors[discovered.size() % colors.size()]});
        return static_cast<int>(discovered.size()) - 1;
    }

    int Named(const std::string& name) {
        const auto known = std::ranges::find(discovered, name, &DialogueSpeaker::Name);
        return known == discovered.end() ? Discover(name) : static_cast<int>(known - discovered.begin());
    }

    int Unnamed() {
        const int count = static_cast<int>(discovered.size());
        // Until two speakers are known, a new one is made. After that the turn goes to the one
        // discovered before the last: with two, 1 leads to 0, and 0 to (0 - 1 + 2) % 2 = 1. Nobody
        // works too and gives 0. Adding count keeps the remainder from being negative.
        return count < 2 ? Discover(fmt::format("Character {}", count + 1)) : (lastSpeaker - 1 + count) % count;
    }

    const DialogueSpeaker& Replaced(int speaker) const {
        // Replacements go by order of discovery, not by name. The discovered entry keeps the name
        // from the text, so Named() still finds a speaker who is shown as someone else.
        return speaker < std::ssize(replacements) ? replacements[speaker] : discovered.at(speaker);
    }

    const std::regex bracketedName{R"(\[(.*)\])"};
    std::span<const DialogueSpeaker> replacements;
    std::vector<DialogueSpeaker> discovered;
    int lastSpeaker = Nobody;
};

}

std::vector<DialogueLine> DialogueSceneAsset::SplitLine(std::string_view line, const DialogueSpeaker& speaker,
                                                        bool splitLine) {
    constexpr int ShortestPiece = 30;  ///< characters
    if (!splitLine)
        return {{speaker, std::string(line)}};

    std::vector<DialogueLine> pieces;
    size_t start = 0;
    int characters = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Counts characters rather than bytes, by leaving out the continuation bytes of UTF-8.
        characters += (line[i] & 0xC0) != 0x80;
        const bool endsSentence = line[i] == '!' || line[i] == '.' || line[i] == '?';
        if ((endsSentence && characters >= ShortestPiece) || i + 1 == line.size()) {
            if (const std::string_view piece = TrimStart(line.substr(start, i + 1 - start)); !piece.empty())
                pieces.push_back({speaker, std::string(piece)});
            start = i + 1;
            characters = 0;
        }
    }
    return pieces;
}

Ref<DialogueSceneAsset> DialogueSceneAsset::ParseScriptFile(std::string_view text, Cast& replacedSpeakers,
                                                            bool splitOnPunctuation,
                                                            std::span<const std::string> ignoredSceneNames,
                                                            bool debugFormatErrors) {
    const std::vector<std::string> rows = Split(text, "\n");
    if (rows.size() < FirstScriptLine)
        throw ContentError("a screenplay begins with a title and an identifier");
    if (std::ranges::count(ignoredSceneNames, rows[0]) || std::ranges::count(ignoredSceneNames, rows[1]))
        return {};

    const Ref<DialogueSceneAsset> scene = Assets::Create<DialogueSceneAsset>();
    scene->SceneTitle = rows[0];
    scene->Identifier = rows[1];
    const auto say = [&](const std::string& words, const DialogueSpeaker& speaker) {
        std::ranges::move(SplitLine(words, speaker, splitOnPunctuation), std::back_inserter(scene->Lines));
    };
    const auto report = [&](std::string_view what, size_t index) {
        Log::Error("(DialogueSceneAsset) Parse error in {}. Encountered {}. Line:\nLine {}: {}", scene->Identifier,
                   what, index, rows[index]);
    };

    // The patterns overlap, so the order in which they are tried below matters. An indented
    // "(BEAT)" is also a parenthetical, and an indented parenthetical is also a continuation. A
    // command may have one blank before its '@'; with two or more it is read as a continuation.
    const std::regex turn(R"(([A-Z]+(?:\s[A-Z]+)?)\s{2,}(.*))"), beat(R"(\s*\(BEAT\))", std::regex::icase),
        parenthetical(R"(\s{2,}(\(.*\)))"), continuation(R"(\s{2,}(.*))"), command(R"(\s*@(.*))");
    const DialogueSpeaker& stage = DialogueSpeaker::StageDirection();
    const DialogueSpeaker* current = nullptr;
    for (size_t i = FirstScriptLine; i < rows.size(); ++i) {
        std::smatch match;
        if (std::regex_match(rows[i], match, turn)) {
            // A speaker who is already in the cast is used as found there; a new name is added in
            // green and stays in the caller's cast. The pointer leads into the cast, so entries
            // must keep their place while names are added.
            current = &replacedSpeakers.try_emplace(match[1], DialogueSpeaker{match[1], Color::Green}).first->second;
            say(match[2], *current);
        } else if (std::regex_match(rows[i], beat)) {
            scene->Lines.push_back({stage, rows[i], std::string(DialogueLine::BeatCommand)});
        } else if (std::regex_match(rows[i], match, parenthetical)) {
            // Leaves the current speaker alone, so that a continuation after the parenthetical is
            // still theirs.
            say(match[1], stage);
        } else if (std::regex_match(rows[i], match, continuation)) {
            if (current)
                say(match[1], *current);
            else
                report("an un-identified spoken line", i);
        } else if (std::regex_match(rows[i], match, command)) {
            scene->Lines.push_back({stage, match[1], match[1]});
        } else if (debugFormatErrors && i != FirstScriptLine && !TrimStart(rows[i]).empty()) {
            report("line in an unsupported format", i);
        }
    }
    return scene;
}

Ref<DialogueSceneAsset>
DialogueSceneAsset::ParsePrototypeDialogue(std::string_view text,
                                           std::span<const DialogueSpeaker> speakerReplacements) {
    // One reader serves all blocks, since the alternation and the discovered names carry over from
    // block to block.
    PrototypeReader reader(speakerReplacements);
    for (const std::string& block : Split(text, "\n\n"))
        reader.ReadBlock(TrimStart(block));
    const Ref<DialogueSceneAsset> scene = Assets::Create<DialogueSceneAsset>();
    scene->Lines = std::move(reader.Lines);
    return scene;
}

}
