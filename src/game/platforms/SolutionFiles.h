#pragma once

#include "core/assistants/AssistantSet.h"
#include "engine/system/Files.h"

/// The files in the save profile's folder that hold each room's clones.
namespace vessen::inline game::SolutionFiles {

/// A room holds no more clones than this, also when its file says otherwise.
constexpr size_t MostClones = 25;

struct Solution {
    /// Where the room is to be saved.
    Path File;
    /// None when the file does not exist yet.
    std::optional<AssistantSet> Clones;
    /// Why each clone of the file that could not be used was left out. The file's bytes were kept first.
    std::vector<std::string> LeftOut;
    /// Of those, the clones that the file's previous generation held whole, and that stand in their places.
    std::vector<int> FromPrevious;
    /// The file could not be read, and its previous generation was: when that was written.
    std::optional<std::filesystem::file_time_type> RestoredFrom;
};

/// Whether the file name is one that this room's files are given: its time stamp, "_", and the room's whole name.
bool IsFileOf(std::string_view fileName, std::string_view platformName);
/// The room's newest file, or else a new name. One that cannot be read is logged and renamed aside, and its previous
/// generation read in its place; one that cannot be renamed is left where it is and never written over. Then the
/// next is read. A clone of the file that cannot be used is taken from the previous generation, where that holds it.
Solution ReadLatest(std::string_view platformName);
/// A name for a file of the room that does not exist yet.
Path NewFile(std::string_view platformName);
/// Copies the file's bytes beside it before its good clones are written over them, and logs that with the reason.
/// Answers false, logged, when they could not be kept.
bool KeepBytes(const Path& file, std::string_view reason);
/// Touches neither game state nor the log, so that it can run beside the frames. The file as it was becomes the
/// previous generation unless told otherwise. A disk that takes no writes is no failure where nothing would be lost:
/// where the file holds these clones already, or, for a room without built-in clones, where there are none and no file.
void Write(const Path& file, const AssistantSet& clones, bool rotate = true, bool builtIn = false);

}
