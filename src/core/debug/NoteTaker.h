#pragma once

#include "engine/scene/Component.h"
#include "engine/system/Files.h"

namespace vessen::inline engine {
class TextBlock;
}

namespace vessen::inline core {

/// Shows what a speech service made of a developer's spoken note, and appends the run's notes to a file at the end.
class NoteTaker final : public Component {
public:
    enum class State { Idle = 0, Listening = 1, Computing = 2 };
    VESSEN_NESTED_ENUM(State, Idle, Listening, Computing);

    Ref<GameObject> ListeningIndicator;
    Ref<GameObject> ComputingIndicator;
    Ref<TextBlock> Transcribed;
    Ref<TextBlock> DeviceName;

    static void Describe(TypeInfo<NoteTaker>& type);

    /// The data folder's "User/VoiceNotes.txt".
    static Path NoteSaveLocation();
    /// Of the key that the service wants: "Settings/SpeechToText.json" in the data folder, {"ApiKey": "..."}.
    static Path KeyLocation();

    /// Shows the service's answer for three seconds and keeps its transcript. Throws for an answer without one.
    Routine ShowTranscript(std::string responseBody);
    State CurrentState() const { return state; }
    const std::vector<std::string>& Notes() const { return notes; }
    bool HasApiKey() const { return !GcpSpeechToTextApiKey.empty(); }

private:
    void Awake() override;
    void OnDestroy() override;

    /// Read at wake-up, and never written to a log, a save or the screen.
    std::string GcpSpeechToTextApiKey;
    State state = State::Idle;
    std::vector<std::string> notes;
};

}
