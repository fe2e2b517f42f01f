#include "core/debug/NoteTaker.h"

#include "core/coroutines/WaitUtils.h"
#include "core/harness/Paths.h"
#include "engine/reflect/Value.h"
#include "engine/system/Engine.h"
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

void NoteTaker::Describe(TypeInfo<NoteTaker>& type) {
    type.Field("ListeningIndicator", &NoteTaker::ListeningIndicator)
        .Field("ComputingIndicator", &NoteTaker::ComputingIndicator)
        .Field("Transcribed", &NoteTaker::Transcribed)
        .Field("DeviceName", &NoteTaker::DeviceName);
}

Path NoteTaker::NoteSaveLocation() {
    return Engine::Current().Config().DataFolder / "User" / "VoiceNotes.txt";
}

Path NoteTaker::KeyLocation() {
    return Paths::Absolute().Settings / "SpeechToText.json";
}

void NoteTaker::Awake() {
    try {
        if (!std::filesystem::exists(KeyLocation()))
            return;
        const Value settings = Value::Parse(Files::Read(KeyLocation()));
        if (const Value* key = settings.Find("ApiKey"); key && key->IsText())
            GcpSpeechToTextApiKey = key->AsText();
    } catch (const std::exception&) {
        // What failed to parse may hold the key, so only the file is named.
        Log::Warning("(Note Taking) Could not read [{}], so notes cannot be sent.", KeyLocation().string());
    }
}

Routine NoteTaker::ShowTranscript(std::string responseBody) {
    Show(ListeningIndicator.Get(), false);
    Show(ComputingIndicator.Get(), false);
    Show(DeviceName ? &DeviceName->GetGameObject() : nullptr, false);
    Show(Transcribed ? &Transcribed->GetGameObject() : nullptr, false);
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

void NoteTaker::OnDestroy() {
    if (notes.empty())
        return;
    const Path file = NoteSaveLocation();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::app | std::ios::binary);
    for (const std::string& note : notes)
        out << note << '\n';
    if (!out.flush())
        throw std::runtime_error(fmt::format("(Note Taking) Could not append to [{}]", file.string()));
    Log::Info("(Note Taking) Wrote {} lines to [{}].", notes.size(), file.string());
}

}
