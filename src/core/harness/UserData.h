#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/system/Files.h"

#include <set>

namespace vessen::inline core {

struct UserDataMetadata {
    std::string Guid;

    static void Describe(TypeInfo<UserDataMetadata>& type);
};

/// One folder of save profiles.
class UserData {
public:
    UserDataMetadata Metadata;

    UserData() = default;
    /// A folder without readable metadata gets some, named after itself.
    explicit UserData(Path absolutePath);

    const Path& DirectoryPath() const { return directory; }
    Path SaveProfileParent() const { return directory / "SaveProfiles"; }
    /// "SaveProfile_" and the slot's number, and nothing else: a copy beside it is no profile.
    static std::optional<int> SlotOfProfile(std::string_view folderName);
    Path ProfileOfSlot(int slot) const;
    std::string Name() const { return directory.filename(); }
    /// Renames the folder. A failure is logged.
    void SetName(const std::string& name);
    const std::string& Guid() const { return Metadata.Guid; }
    std::string ToString() const { return directory; }
    /// Each profile's name, and below it those of its clone files.
    std::string DebugContents() const;

    void LoadMetadata();
    void SaveMetadata() const;

    /// The Guids of the folders that are never pruned. Throws when the file is there but cannot be read.
    static std::set<std::string> LoadFavorites();
    static void SaveFavorites(const std::set<std::string>& guids);

private:
    Path MetadataPath() const { return directory / "metadata.json"; }

    Path directory;
};

}
