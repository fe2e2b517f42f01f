#include "game/platforms/SolutionFiles.h"

#include "core/assistants/AssistantSetAsset.h"
#include "core/harness/GameHarness.h"
#include "core/serialization/JsonUtils.h"
#include "utilities/general/Utils.h"

#include <fmt/chrono.h>

namespace vessen::inline game::SolutionFiles {
namespace {

/// Far beyond the biggest room's clones, and below what would starve the game of memory.
constexpr size_t MostFileBytes = size_t{512} << 20;
/// "yyyy-MM-dd_HH-mm-ss_": the time stamp that begins each name, and its "_".
constexpr std::string_view StampShape = "0000-00-00_00-00-00_";

/// A room's file is the game's own writing, so a vector of the wrong shape in it is damage, not a value left out.
AssistantSet ParseClones(std::string_view json) {
    AssistantSet set;
    JsonReader reader;
    reader.RefusesMisshapenVectors = true;
    ReadValue(set, Value::Parse(json), reader);
    return set;
}

/// A clone that could not be used, and where it stood among the file's clones.
struct Unusable {
    size_t Place;
    int Identity;
};

/// The file's usable clones, all of them: the room's limit is applied after gaps are filled.
Solution ReadWhole(const Path& file, std::vector<Unusable>* unusable = nullptr) {
    Solution solution{.File = file, .Clones = ParseClones(Files::Read(file, MostFileBytes))};
    std::vector<AssistantRecording>& clones = solution.Clones->Recordings;
    size_t place = 0;
    std::erase_if(clones, [&](const AssistantRecording& clone) {
        try {
            clone.Check();
            ++place;
            return false;
        } catch (const ContentError& error) {
            solution.LeftOut.emplace_back(error.what());
            if (unusable)
                unusable->push_back({place++, clone.Identity});
            return true;
        }
    });
    return solution;
}

/// Puts the previous generation's whole copies of the unusable clones in their places.
void FillFromPrevious(Solution& solution, const std::vector<Unusable>& unusable) {
    const Path previous = Files::PreviousOf(solution.File);
    if (unusable.empty() || !std::filesystem::exists(previous))
        return;
    std::vector<AssistantRecording> earlier;
    try {
        earlier = ReadWhole(previous).Clones->Recordings;
    } catch (const std::exception& failure) {
        return Log::Error("(PlatformManager) Could not read the solution [{}] either: {}", previous.string(),
                          failure.what());
    }
    std::vector<AssistantRecording>& clones = solution.Clones->Recordings;
    // In the order they stood, so that each place counts those put back before it, and not those lost.
    size_t lost = 0;
    for (const auto& [place, identity] : unusable) {
        const auto copy = std::ranges::find(earlier, identity, &AssistantRecording::Identity);
        if (copy == earlier.end()) {
            ++lost;
            continue;
        }
        clones.insert(clones.begin() + static_cast<std::ptrdiff_t>(std::min(place - lost, clones.size())), *copy);
        solution.FromPrevious.push_back(identity);
        Log::Info("(PlatformManager) The clone [{}] comes from [{}]", identity, previous.string());
    }
}

Solution Read(const Path& file) {
    std::vector<Unusable> unusable;
    Solution solution = ReadWhole(file, &unusable);
    FillFromPrevious(solution, unusable);
    std::vector<AssistantRecording>& clones = solution.Clones->Recordings;
    if (clones.size() > MostClones) {
        solution.LeftOut.push_back(
            fmt::format("{} clones beyond the {} that a room holds", clones.size() - MostClones, MostClones));
        clones.resize(MostClones);
    }
    return solution;
}

/// The previous generation of a file that could not be read, when it can be.
std::optional<Solution> ReadPrevious(const Path& file) {
    const Path previous = Files::PreviousOf(file);
    if (!std::filesystem::exists(previous))
        return std::nullopt;
    try {
        Solution solution = Read(previous);
        solution.File = file;
        std::error_code missing;
        solution.RestoredFrom = std::filesystem::last_write_time(previous, missing);
        Log::Info("(PlatformManager) Read the previous generation [{}] in its place", previous.string());
        return solution;
    } catch (const std::exception& failure) {
        Log::Error("(PlatformManager) Could not read the solution [{}] either: {}", previous.string(), failure.what());
        return std::nullopt;
    }
}

}

Path NewFile(std::string_view platformName) {
    return GameHarness::Instance()->SaveProfileFolder / fmt::format("{:%Y-%m-%d_%H-%M-%S}_{}.{}",
                                                                    fmt::localtime(std::time(nullptr)), platformName,
                                                                    AssistantSetAsset::FileExtension);
}

bool IsFileOf(std::string_view fileName, std::string_view platformName) {
    const std::string ending = fmt::format("{}.{}", platformName, AssistantSetAsset::FileExtension);
    if (fileName.size() != StampShape.size() + ending.size() || !fileName.ends_with(ending))
        return false;
    for (size_t at = 0; at < StampShape.size(); ++at) {
        const bool digit = fileName[at] >= '0' && fileName[at] <= '9';
        if (StampShape[at] == '0' ? !digit : fileName[at] != StampShape[at])
            return false;
    }
    return true;
}

Solution ReadLatest(std::string_view platformName) {
    const Path& folder = GameHarness::Instance()->SaveProfileFolder;
    const std::vector<Path> files =
        is_directory(folder)
            ? Utils::LatestFiles(folder, fmt::format("*{}.{}", platformName, AssistantSetAsset::FileExtension))
            : std::vector<Path>();
    for (const Path& file : files) {
        if (!IsFileOf(file.filename().string(), platformName))
            continue;
        try {
            Solution solution = Read(file);
            // Bytes that could not be kept must not be written over: the room is saved to a new file.
            if (!solution.LeftOut.empty() &&
                !KeepBytes(file, fmt::format("left out {}", fmt::join(solution.LeftOut, "; "))))
                solution.File = NewFile(platformName);
            return solution;
        } catch (const std::exception& failure) {
            bool aside = false;
            try {
                Log::Error("(PlatformManager) Could not read the solution [{}], so it is set aside as [{}]: {}",
                           file.string(), Files::MoveAside(file).string(), failure.what());
                aside = true;
            } catch (const std::exception& stuck) {
                Log::Error("(PlatformManager) Could not read the solution [{}]: {} It stays where it is: {}",
                           file.string(), failure.what(), stuck.what());
            }
            if (std::optional<Solution> previous = ReadPrevious(file)) {
                if (!aside)
                    previous->File = NewFile(platformName);
                return *std::move(previous);
            }
        }
    }
    Log::Info("There was no recent solution found for the platform: [{}]", platformName);
    Solution fresh{.File = NewFile(platformName)};
    Log::Info("Created new solution named: [{}]", fresh.File.filename().string());
    return fresh;
}

bool KeepBytes(const Path& file, std::string_view reason) {
    try {
        Log::Error("(PlatformManager) The solution [{}] is set aside whole as [{}], having {}", file.string(),
                   Files::KeepCopy(file).string(), reason);
        return true;
    } catch (const std::exception& failure) {
        Log::Error("(PlatformManager) The solution [{}], having {}, could not be set aside: {}", file.string(), reason,
                   failure.what());
        return false;
    }
}

void Write(const Path& file, const AssistantSet& clones, bool rotate, bool builtIn) {
    const std::string json = clones.ToJson();
    try {
        if (rotate)
            Files::WriteKeepingPrevious(file, json);
        else
            Files::WriteSafely(file, json);
    } catch (const FileError&) {
        // So that a folder that cannot be written keeps the player in a room only where leaving would lose clones.
        if (std::filesystem::is_regular_file(file) ? Files::Read(file, MostFileBytes) == json
                                                   : clones.Recordings.empty() && !builtIn)
            return;
        throw;
    }
}

}
