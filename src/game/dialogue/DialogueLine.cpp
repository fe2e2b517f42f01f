/*
 * Describes the fields of speakers and lines by name, and looks up the fixed cast. The cast lives
 * in DialogueSpeaker::Params, so names, colours and sounds of the predefined speakers come from
 * there and not from code.
 */
#include "game/dialogue/DialogueLine.h"

namespace vessen::inline game {

VESSEN_REGISTER_AS(DialogueSpeaker::Params, "DialogueSpeakerParams");

void DialogueSpeaker::Describe(TypeInfo<DialogueSpeaker>& type) {
    type.Field("Name", &DialogueSpeaker::Name)
        .Field("TextColor", &DialogueSpeaker::TextColor)
        .Field("TextAudioEvent", &DialogueSpeaker::TextAudioEvent)
        .Field("NonCharacter", &DialogueSpeaker::NonCharacter);
}

void DialogueSpeaker::Params::Describe(TypeInfo<Params>& type) {
    type.Field("Fennick", &Params::Fennick)
        .Field("YoungFennick", &Params::YoungFennick)
        .Field("Ottaro", &Params::Ottaro)
        .Field("Ysolde", &Params::Ysolde)
        .Field("StageDirection", &Params::StageDirection);
}

// The result refers into the shared Params and is not a copy; a caller that wants to alter a
// speaker has to copy it first.
const DialogueSpeaker& DialogueSpeaker::GetPredefinedSpeaker(PredefinedSpeaker speaker) {
    const Params& cast = Params::Instance();
    switch (speaker) {
    case PredefinedSpeaker::Fennick:
        return cast.Fennick;
    case PredefinedSpeaker::YoungFennick:
        return cast.YoungFennick;
    case PredefinedSpeaker::Ottaro:
        return cast.Ottaro;
    case PredefinedSpeaker::Ysolde:
        return cast.Ysolde;
    case PredefinedSpeaker::StageDirection:
        return cast.StageDirection;
    }
    // Reached only by a value outside the enumeration, such as one cast from a number, as each
    // named speaker returns above.
    throw Error("The argument [speaker] is out of range: [{}].", EnumName(speaker));
}

void DialogueLine::Describe(TypeInfo<DialogueLine>& type) {
    type.Field("Speaking", &DialogueLine::Speaking)
        .Field("Text", &DialogueLine::Text)
        .Field("Command", &DialogueLine::Command);
}

}
