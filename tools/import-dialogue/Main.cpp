// Makes a dialogue scene of every screenplay, with the voice and the subtitles that were baked for it.

#include "engine/assets/Assets.h"
#include "engine/audio/SoundBank.h"
#include "engine/system/Engine.h"
#include "engine/system/Log.h"
#include "engine/system/Service.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/dialogue/SrtParser.h"

namespace vessen {
namespace {

using Predefined = DialogueSpeaker::PredefinedSpeaker;

constexpr std::string_view Folder = "Assets/Dialogue";
// Only these speakers are in the cast, and the subtitle layers of a scene follow this order.
constexpr Predefined Voices[] = {Predefined::Fennick, Predefined::YoungFennick, Predefined::Ottaro, Predefined::Ysolde};

/// Writes the assets that an asset refers to in place.
class InPlaceWriter final : public Writer {
public:
    Value Refer(const Object* object) override {
        const ClassInfo& type = ClassInfo::Registered(typeid(*object));
        // The cast to void gives the start of the whole object, whatever base the pointer is of,
        // to match the type found by typeid. Passing this writer on has the nested references
        // written in place too.
        Value fields = type.WriteFields(dynamic_cast<const void*>(object), *this);
        fields.Set("$type", type.Name);
        return fields;
    }
};

std::string ScreenplayName(Predefined speaker) {
    std::string name = DialogueSpeaker::GetPredefinedSpeaker(speaker).Name;
    // Taken as unsigned char, because toupper is undefined for negative values. The result is both
    // the key in the cast and the name of the subtitle file.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return name;
}

void AddVoice(DialogueSceneAsset& scene, const std::string& voice) {
    // A scene without an event in the sound bank gets neither voice nor subtitles.
    if (!Service<SoundBank>().Find("event:/" + voice))
        return;
    scene.AudioEvent = AmbitGuid::Of("event:/" + voice);
    for (const Predefined speaker : Voices) {
        const std::string file = fmt::format("Assets/Audio/{}/{}.srt", voice, ScreenplayName(speaker));
        // A speaker without a file here gets no layer.
        if (!Assets::FindFile(file))
            continue;
        const Ref<SubtitleAsset> layer = scene.SubtitleLayers.emplace_back(Assets::Create<SubtitleAsset>());
        layer->Speaker = speaker;
        layer->Lines = SrtParser().ParseSrt(Assets::ReadFile(file));
    }
}

/// False when a line could not be read, which the parser has logged.
bool ImportAll(const Path& output) {
    bool sound = true;
    // Any error logged from here to the end of the function makes the result false. The loop goes
    // on all the same, so the other scenes are still written.
    const ScopedSubscription watch =
        Log::OnMessage().Subscribe([&](const LogEntry& entry) { sound &= entry.Level != LogLevel::Error; });

    DialogueSceneAsset::Cast cast;
    for (const Predefined speaker : Voices)
        cast[ScreenplayName(speaker)] = DialogueSpeaker::GetPredefinedSpeaker(speaker);

    for (const std::string& file : Assets::ListFiles(Folder, ".screenplay")) {
        const std::string path = Path(file).replace_extension();
        const Ref<DialogueSceneAsset> scene =
            DialogueSceneAsset::ParseScriptFile(Assets::ReadFile(file), cast, true, {}, true);
        // The folder's name is cut off but the slash after it stays: "Assets/Dialogue/Intro/Meet"
        // gives the voice "VO/Intro/Meet", and so the event "event:/VO/Intro/Meet".
        AddVoice(*scene, "VO" + path.substr(Folder.size()));
        // The scene keeps its path below the output folder, with ".asset" in place of
        // ".screenplay".
        Files::Write(output / (path + ".asset"), InPlaceWriter().Refer(scene.Get()).ToJson(Value::Style::Indented));
    }
    return sound;
}

}
}

int main(int count, char** arguments) {
    using namespace vessen;
    try {
        if (count != 3)
            throw Error("usage: vessen-import-dialogue CHECKOUT BAKED_FOLDER");
        Log::SetPrintLevel(LogLevel::Warning);
        // The baked folder is an asset root, so that the baked files are found beside those of the
        // checkout, and the scenes are written into it as well.
        const Engine engine({.AssetRoots = {arguments[1], arguments[2]}, .DataFolder = arguments[2]});
        // The exit code is 1 both for a logged error and for an exception, but after an exception
        // the remaining scenes have not been written.
        return ImportAll(arguments[2]) ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
