/*
 * Holds what a line of dialogue is made of: who speaks, and either a text to show or a command to
 * act on. A line carries its own full speaker, which may come from the predefined cast or be made
 * up for one scene.
 */
#pragma once

#include "core/audio/AmbitGuid.h"
#include "engine/math/Color.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline game {

struct DialogueSpeaker {
    enum class PredefinedSpeaker { Fennick, YoungFennick, Ottaro, Ysolde, StageDirection };
    VESSEN_NESTED_ENUM(PredefinedSpeaker, Fennick, YoungFennick, Ottaro, Ysolde, StageDirection);
    // Defined further down, because it holds speakers by value and DialogueSpeaker is not complete
    // until its closing brace.
    struct Params;

    std::string Name;
    Color TextColor;
    /// Played when one of the speaker's lines is shown.
    AmbitGuid TextAudioEvent;
    /// Never shown with an initial.
    bool NonCharacter = false;

    static void Describe(TypeInfo<DialogueSpeaker>& type);
    static const DialogueSpeaker& GetPredefinedSpeaker(PredefinedSpeaker speaker);
    static const DialogueSpeaker& Fennick() { return GetPredefinedSpeaker(PredefinedSpeaker::Fennick); }
    static const DialogueSpeaker& YoungFennick() { return GetPredefinedSpeaker(PredefinedSpeaker::YoungFennick); }
    static const DialogueSpeaker& Ottaro() { return GetPredefinedSpeaker(PredefinedSpeaker::Ottaro); }
    static const DialogueSpeaker& Ysolde() { return GetPredefinedSpeaker(PredefinedSpeaker::Ysolde); }
    static const DialogueSpeaker& StageDirection() { return GetPredefinedSpeaker(PredefinedSpeaker::StageDirection); }

    // Compares every field, so two speakers of one name but different colours are different, and
    // the scroller treats a switch between them as a change of speaker.
    bool operator==(const DialogueSpeaker&) const = default;
};

struct DialogueSpeaker::Params : ScriptParams<Params> {
    DialogueSpeaker Fennick, YoungFennick, Ottaro, Ysolde, StageDirection;

    static void Describe(TypeInfo<Params>& type);
};

struct DialogueLine {
    // The scroller pauses for this command; like the others, it is also passed on to the listeners
    // of OnCommand.
    static constexpr std::string_view BeatCommand = "beat";

    DialogueSpeaker Speaking;
    std::string Text;
    /// A line with a command is acted on, not shown.
    std::string Command;

    static void Describe(TypeInfo<DialogueLine>& type);
    bool CommandPresent() const { return !Command.empty(); }
};

}
