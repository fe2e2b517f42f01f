/*
 * Takes a spoken note from toggle to text file. Toggling opens a microphone, and FixedUpdate then
 * gathers its samples step by step. A second toggle hands them to a background task, whose future
 * FixedUpdate polls until the recogniser's JSON answer is there. A coroutine then shows the
 * transcript and keeps it in memory, and OnDestroy appends the kept notes to disk. The state runs
 * Idle, Listening, Computing and back to Idle, and decides which of these steps may happen.
 */
#include "core/debug/NoteTaker.h"

#include "core/coroutines/WaitUtils.h"
#include "engine/reflect/Value.h"
#include "engine/speech/Microphone.h"
#include "engine/speech/SpeechRecognizer.h"
#include "engine/system/Engine.h"
#include "engine/system/Time.h"
#include "engine/ui/TextBlock.h"

#include <fstream>

namespace vessen::inline core {
namespace {

void Show(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

/// The first result's first alternative, or nothing.
std::optional<std::string> TranscriptOf(const Value& answer) {
    // Checks the kind of value at every level before going down, so an answer of another shape
    // gives nothing instead of a bad access.
    // {"results":[{"alternatives":[{"transcript":"hello"}]}]} gives "hello"; {"results":[]} gives
    // nothing.
    const Value* results = answer.IsMap() ? answer.Find("results") : nullptr;
    if (!results || !results->IsList() || results->AsList().empty() || !results->AsList()[0].IsMap())
        return std::nullopt;
    const Value* alternatives = results->AsList()[0].Find("alternatives");
    if (!alternatives || !alternatives->IsList() || alternatives->AsList().empty() ||
        !alternatives->AsList()[0].IsMap())
        return std::nullopt;
    const Value* transcript = alternatives->AsList()[0].Find("transcript");
    return transcript && transcript->IsText() ? std::optional(transcript->AsText()) : std::nullopt;
}

}

VESSEN_REGISTER(NoteTaker);

// Both are defined here, not in the header, because the unique_ptr members need the complete
// SoundInput and SpeechRecognizer, which the header merely declares.
NoteTaker::NoteTaker() = default;
NoteTaker::~NoteTaker() = default;

void NoteTaker::Describe(TypeInfo<NoteTaker>& type) {
    type.Field("ListeningIndicator", &NoteTaker::ListeningIndicator)
        .Field("ComputingIndicator", &NoteTaker::ComputingIndicator)
        .Field("Transcribed", &NoteTaker::Transcribed)
        .Field("DeviceName", &NoteTaker::DeviceName)
        .Method("ToggleListening", &NoteTaker::ToggleListening);
}

Path NoteTaker::NoteSaveLocation() {
    return Engine::Current().Config().DataFolder / "User" / "VoiceNotes.txt";
}

// While Computing neither branch applies, so a second task cannot be started from here.
void NoteTaker::ToggleListening() {
    if (state == State::Listening)
        StartComputing();
    else if (state == State::Idle) {
        if (std::unique_ptr<Microphone> microphone = Microphone::Open())
            Listen(std::move(microphone));
        else
            Log::Warning("(Note Taking) There is no microphone to record a note from.");
    }
}

// Takes ownership of the input, which must not be null: its name is read at once.
void NoteTaker::Listen(std::unique_ptr<SoundInput> input) {
    recording = std::move(input);
    recordingDevice = recording->Name();
    startRecordingTime = Time::Now();
    heard.clear();
    state = State::Listening;
    Log::Info("(Note Taking) Listening to [{}].", recordingDevice);
    Show(ListeningIndicator.Get(), true);
    Show(Transcribed ? &Transcribed->GetGameObject() : nullptr, false);
    if (DeviceName) {
        DeviceName->SetText(recordingDevice);
        DeviceName->GetGameObject().SetActive(true);
    }
}

void NoteTaker::FixedUpdate() {
    if (state == State::Listening) {
        const std::vector<int16_t> more = recording->Take();
        heard.insert(heard.end(), more.begin(), more.end());
    } else if (state == State::Computing && answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // The state changes before get(), which empties the future and rethrows whatever the task
        // threw. Either way the future is not polled again and a new note can begin.
        state = State::Idle;
        Show(ComputingIndicator.Get(), false);
        StartCoroutine(ShowTranscript(answer.get()));
    }
}

void NoteTaker::StartComputing() {
    // Fetches what came in since the last fixed step; dropping the input first would lose the end
    // of the note.
    const std::vector<int16_t> more = recording->Take();
    heard.insert(heard.end(), more.begin(), more.end());
    recording.reset();
    Log::Info("(Note Taking) Heard {:.1f} s; working out its words.", Time::Now() - startRecordingTime);
    state = State::Computing;
    Show(ListeningIndicator.Get(), false);
    Show(ComputingIndicator.Get(), true);
    // The task owns the samples it was given. It is also the one place that touches the
    // recogniser, so no lock is needed while one task runs at a time.
    answer = std::async(std::launch::async, [this, speech = std::move(heard)] {
        if (!recognizer)
            recognizer = std::make_unique<SpeechRecognizer>();
        return recognizer->Answer(speech);
    });
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    heard.clear();
}

Routine NoteTaker::ShowTranscript(std::string responseBody) {
    Show(ListeningIndicator.Get(), false);
    Show(ComputingIndicator.Get(), false);
    Show(DeviceName ? &DeviceName->GetGameObject() : nullptr, false);
    Show(Transcribed ? &Transcribed->GetGameObject() : nullptr, false);
    // An empty JSON object, with or without a newline, means that no speech was found: the label
    // says so and no note is kept. Another answer without a transcript throws below, with the
    // labels still hidden.
    if (responseBody == "{}\n" || responseBody == "{}") {
        Log::Info("No valid transcription for text.");
        if (Transcribed)
            Transcribed->SetText("No speech found. :(");
    } else {
        const std::optional<std::string> transcript = TranscriptOf(Value::Parse(responseBody));
        if (!transcript)
            throw std::runtime_error("Did not receive valid response for speech to text.");
        Log::Info("Took note: [{}]", *transcript);
        if (Transcribed)
            Transcribed->SetText("Added Note: " + *transcript);
        notes.push_back(*transcript);
    }
    Show(Transcribed ? &Transcribed->GetGameObject() : nullptr, true);
    co_await WaitUtils::WaitForSecondsFixed(3.0f);
    // A recording begun meanwhile keeps the label.
    if (state == State::Idle && Transcribed)
        Transcribed->GetGameObject().SetActive(false);
}

// Without notes neither the folder nor the file is created.
void NoteTaker::OnDestroy() {
    if (notes.empty())
        return;
    const Path file = NoteSaveLocation();
    std::filesystem::create_directories(file.parent_path());
    // Appending keeps the notes of earlier runs; binary mode keeps each line end a single byte on
    // every platform.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    for (const std::string& note : notes)
        out << note << '\n';
    // Flushing here brings out a failed write, which the stream's destructor would swallow. A file
    // that could not be opened ends up here too, as the stream stays failed.
    if (!out.flush())
        throw std::runtime_error(fmt::format("(Note Taking) Could not append to [{}]", file.string()));
    Log::Info("(Note Taking) Wrote {} lines to [{}].", notes.size(), file.string());
}

}
