#include "game/platforms/SolutionFiles.h"

#include "core/assistants/AssistantSetAsset.h"
#include "core/harness/GameHarness.h"
#include "utilities/general/Utils.h"

#include <fmt/chrono.h>

namespace vessen::inline game::SolutionFiles {
namespace {

AssistantSet Read(const Path& file) {
    AssistantSet set = AssistantSet::FromJson(Files::Read(file));
    if (!std::ranges::all_of(set.Recordings,
                             [](const AssistantRecording& clone) { return clone.Recording != nullptr; }))
        throw ContentError("a clone has no recording");
    return set;
}

}

Solution ReadLatest(std::string_view platformName) {
    const Path& folder = GameHarness::Instance()->SaveProfileFolder;
    const std::string ending = fmt::format("{}.{}", platformName, AssistantSetAsset::FileExtension);
    const std::vector<Path> files =
        is_directory(folder) ? Utils::LatestFiles(folder, "*" + ending) : std::vector<Path>();
    for (const Path& file : files) {
        try {
            return {file, Read(file)};
        } catch (const std::exception& failure) {
            Log::Error("(PlatformManager) Could not read the solution [{}]: {}", file.string(), failure.what());
            Log::Info("(PlatformManager) It is kept as [{}]", Files::MoveAside(file).string());
        }
    }
    Log::Info("There was no recent solution found for the platform: [{}]", platformName);
    const std::string name = fmt::format("{:%Y-%m-%d_%H-%M-%S}_{}", fmt::localtime(std::time(nullptr)), ending);
    Log::Info("Created new solution named: [{}]", name);
    return {folder / name};
}

void Write(const Path& file, const AssistantSet& clones) {
    Files::WriteSafely(file, clones.ToJson());
    Log::Info("Current solution saved to: [{}]", file.string());
}

}
