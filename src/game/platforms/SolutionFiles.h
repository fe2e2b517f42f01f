#pragma once

#include "core/assistants/AssistantSet.h"
#include "engine/system/Files.h"

/// The files in the save profile's folder that hold each room's clones.
namespace vessen::inline game::SolutionFiles {

struct Solution {
    /// Where the room is to be saved.
    Path File;
    /// None when the file does not exist yet.
    std::optional<AssistantSet> Clones;
};

/// The room's newest file, or else a new name. One that cannot be read is logged and renamed aside.
Solution ReadLatest(std::string_view platformName);
void Write(const Path& file, const AssistantSet& clones);

}
