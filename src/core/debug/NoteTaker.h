#pragma once

#include "engine/scene/Component.h"
#include "engine/system/Files.h"

#include <future>

namespace vessen::inline engine {
class SoundInput;
class SpeechRecognizer;
class TextBlock;
}

namespace vessen::inline core {

/// Records a developer's spoken note, works out its words on this machine, shows them, and appends the run's notes to
/// a file at the end.
class NoteTaker final : public Component {
public:
    enum class State { Idle = 0, Listening = 1, Computing = 2 };
    VESSEN_NESTED_ENUM(State, Idle, Listening, Computing);

    Ref<GameObject> ListeningIndicator;
    Ref<GameObject> ComputingIndicator;
    Ref<TextBlock> Transcribed;
    Ref<TextBlock> DeviceName;

    NoteTaker();
    ~NoteTaker() override;
    static void Describe(TypeInfo<NoteTaker>& type);

    /// The data folder's "User/VoiceNotes.txt".
    static Path NoteSaveLocation();

    /// Starts listening to the microphone or, while listening, stops and works out what was said. Does nothing while
    /// it works that out.
    void ToggleListening();
    /// Starts listening to this input in place of the microphone.
    void Listen(std::unique_ptr<SoundInput> input);
    /// Shows the recogniser's answer for three seconds and keeps its transcript. Throws for an answer without one.
    Routine ShowTranscript(std::string responseBody);
    State CurrentState() const { return state; }
    const std::vector<std::string>& Notes() const { return notes; }

private:
    void FixedUpdate() override;
    void OnDestroy() override;
    void StartComputing();

    State state = State::Idle;
    std::unique_ptr<SoundInput> recording;
    std::string recordingDevice;
    double startRecordingTime = 0.0;  ///< s
    std::vector<int16_t> heard;
    std::vector<std::string> notes;
    /// Made on the first note, since its model takes a second to read.
    std::unique_ptr<SpeechRecognizer> recognizer;
    /// Worked out away from the main thread; nothing of the game waits for it. Declared last, so that it is finished
    /// before the recogniser goes.
    std::future<std::string> answer;
};

}
