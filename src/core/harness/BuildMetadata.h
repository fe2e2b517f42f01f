#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline core {

struct GitInfo {
    std::string CommitSha;
    std::string BranchName;
    std::string CommitMessage;

    static void Describe(TypeInfo<GitInfo>& type);

    /// The running game sees no workspace: the first gives an empty record, the second throws.
    static GitInfo GetCurrentProjectGitInfo() { return {}; }
    static std::vector<std::string> DirtyFiles(std::span<const std::string> pathsToIgnore);
};

/// Says which build is running. The build writes it, with cmake/WriteBuildMetadata.cmake.
class BuildMetadata final : public Asset {
public:
    core::GitInfo GitInfo;
    std::string BuildMachineHostName;
    std::string BuildMachineUserName;
    std::string BuildDate;
    int64_t BuildDateUnixMs = 0;
    /// The engine's version.
    std::string AmbitVersion;
    Value BuildReportSummary;
    std::string ActiveBuildTarget;
    bool IsDevelopment = false;
    std::string Backend;
    bool IsPatchBuild = false;
    bool IsScriptsOnly = false;

    static void Describe(TypeInfo<BuildMetadata>& type);
    /// Empty when the build wrote none.
    static Ref<BuildMetadata> ReadBuildMetadata();

    /// Indented JSON.
    std::string ToString() const override;
};

}
