// Bakes the built-in clone sets. Each is a scenario of performances/, named by its asset's path, which is played at
// every rate; the clones that are there at its end make the set.

#include "core/assistants/Assistant.h"
#include "engine/system/Base64.h"
#include "script/Session.h"
#include "utilities/general/Utils.h"

namespace vessen {
namespace {

/// As an AssistantSetAsset is written.
Value LiveClones() {
    AssistantSet set;
    for (const Ref<Assistant>& clone : Assistant::AllAssistants()) {
        set.Recordings.push_back(clone->Data());
        set.NextIdentity = std::max(set.NextIdentity, clone->Identity() + 1);
    }
    const std::string bytes = Utils::Compress(set.ToJson());
    return Value::Map{{"$type", "AssistantSetAsset"}, {"data", ToBase64(std::as_bytes(std::span(bytes)))}};
}

Value Perform(const Scenario& performance, int rate, const Path& dataFolder) {
    std::filesystem::remove_all(dataFolder);
    // Clones recorded so look the part, and the player cannot delete them.
    Files::Write(dataFolder / "Settings/VessenCoreSettings.json", R"({"AuthoringModeEnabled": true})");
    Value set;
    const SessionOptions options{.Rate = static_cast<float>(rate),
                                 .DataFolder = dataFolder,
                                 .Hashes = false,
                                 .OnPlayed = [&set] { set = LiveClones(); }};
    if (const SessionResult result = Session(performance, options).Run(); !result.Ok || result.Errors > 0)
        throw Error("[{}] went wrong at {} Hz.", performance.Name, rate);
    std::filesystem::remove_all(dataFolder);
    return set;
}

void Bake(const Path& output) {
    const auto write = [&](std::string_view name, const Value& asset) {
        Files::Write(output / fmt::format("{}.asset", name), asset.ToJson());
    };
    const Value::Map empty{{"$type", "MultiPlatformAssistantSetAsset"}};
    // A performance may play in a scene that names the sets, which are without clones until it is over.
    for (const auto& [name, performance] : Scenario::All())
        write(name, empty);

    std::map<std::string_view, Value::Map> assets;
    for (const auto& [name, performance] : Scenario::All()) {
        Value::Map& asset = assets[name] = empty;
        for (const int rate : {72, 80, 90})
            asset.emplace_back(fmt::format("AssetFor{}FPS", rate), Perform(performance, rate, output / "clones.data"));
    }
    for (const auto& [name, asset] : assets)
        write(name, asset);
}

}
}

int main(int count, char** arguments) try {
    if (count != 2)
        throw vessen::Error("usage: vessen-bake-clones OUTPUT");
    vessen::Log::SetPrintLevel(vessen::LogLevel::Warning);
    vessen::Bake(std::filesystem::absolute(arguments[1]));
} catch (const std::exception& failure) {
    fmt::print(stderr, "vessen-bake-clones: {}\n", failure.what());
    return EXIT_FAILURE;
}
