/*
 * Tells a running build about itself: it loads a record stored as an asset and prints it as JSON.
 * The two Describe methods register each field under a name, and ToString writes the record
 * through that registration, so a field left out of the list is missing from the text as well.
 * Workspace queries have no answer here, which is why the list of dirty files ends in an Error.
 */
#include "core/harness/BuildMetadata.h"

#include "core/serialization/JsonUtils.h"
#include "engine/assets/Assets.h"
#include "engine/system/Error.h"

namespace vessen::inline core {

VESSEN_REGISTER(BuildMetadata);

void GitInfo::Describe(TypeInfo<GitInfo>& type) {
    type.Field("CommitSha", &GitInfo::CommitSha)
        .Field("BranchName", &GitInfo::BranchName)
        .Field("CommitMessage", &GitInfo::CommitMessage);
}

std::vector<std::string> GitInfo::DirtyFiles(std::span<const std::string>) {
    throw Error("Checking the git workspace is only supported in the Editor!");
}

void BuildMetadata::Describe(TypeInfo<BuildMetadata>& type) {
    type.Field("GitInfo", &BuildMetadata::GitInfo)
        .Field("BuildMachineHostName", &BuildMetadata::BuildMachineHostName)
        .Field("BuildMachineUserName", &BuildMetadata::BuildMachineUserName)
        .Field("BuildDate", &BuildMetadata::BuildDate)
        .Field("BuildDateUnixMs", &BuildMetadata::BuildDateUnixMs)
        .Field("AmbitVersion", &BuildMetadata::AmbitVersion)
        .Field("BuildReportSummary", &BuildMetadata::BuildReportSummary)
        .Field("ActiveBuildTarget", &BuildMetadata::ActiveBuildTarget)
        .Field("IsDevelopment", &BuildMetadata::IsDevelopment)
        .Field("Backend", &BuildMetadata::Backend)
        .Field("IsPatchBuild", &BuildMetadata::IsPatchBuild)
        .Field("IsScriptsOnly", &BuildMetadata::IsScriptsOnly);
}

// The result can be empty, so test it before use, as LogSession does.
Ref<BuildMetadata> BuildMetadata::ReadBuildMetadata() {
    return Resources::Load<BuildMetadata>("BuildMetadata/build_metadata");
}

std::string BuildMetadata::ToString() const {
    JsonWriter writer;
    return Class().WriteFields(this, writer).ToJson(Value::Style::Indented);
}

}
