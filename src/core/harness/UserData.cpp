/*
 * Manages a folder of save profiles on disk with its metadata file, and a list of favorites kept
 * outside those folders. Constructing a UserData from a path loads the metadata, or writes a first
 * one whose Guid is the folder's name. The methods build their paths from directory, so a rename
 * has to update it. The constructor and SetName do their disk work inside Guard, while the load
 * and save methods let errors reach the caller.
 */
#include "core/harness/UserData.h"

#include "core/harness/Paths.h"
#include "core/serialization/JsonUtils.h"
#include "engine/reflect/Guard.h"
#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"

#include <charconv>

namespace vessen::inline core {
namespace {

namespace fs = std::filesystem;

Path FavoritesPath() {
    return Engine::Current().Config().DataFolder / "User" / "UserDataFavorites.json";
}

// Adds the file's path to a content error, so that the message tells which file is damaged. Other
// errors pass through unchanged.
template <class T>
T ReadJsonFile(const Path& file) {
    try {
        return JsonUtils::FromJson<T>(Files::Read(file));
    } catch (const ContentError& error) {
        throw ContentError("[{}] is damaged: {}", file.string(), error.what());
    }
}

}

void UserDataMetadata::Describe(TypeInfo<UserDataMetadata>& type) {
    type.Field("Guid", &UserDataMetadata::Guid);
}

UserData::UserData(Path absolutePath) : directory(std::move(absolutePath)) {
    Guard(nullptr, "reading user data", [this] {
        if (fs::exists(MetadataPath()))
            LoadMetadata();
    });
    // The Guid is empty when the file is missing, could not be read or holds none; each case gets
    // a new label.
    if (!Metadata.Guid.empty())
        return;
    Metadata.Guid = Name();
    Guard(nullptr, "labelling user data", [this] {
        // The next run takes the folder written last, and merely looking at this one must not make it that.
        const fs::file_time_type written = fs::last_write_time(directory);
        SaveMetadata();
        fs::last_write_time(directory, written);
    });
}

void UserData::SetName(const std::string& name) {
    if (name == Name())
        return;
    Guard(nullptr, "renaming user data", [&] {
        const Path renamed = directory.parent_path() / name;
        if (!IsPlainFolderName(name) || fs::exists(renamed))
            throw Error("[{}] is not a free folder name.", name);
        fs::rename(directory, renamed);
        // The exchange moves directory to the new path only after the rename has succeeded, and
        // yields the old one: "A" renamed to "B" takes "A.meta" along as "B.meta".
        if (const Path sidecar = std::exchange(directory, renamed) += ".meta"; fs::exists(sidecar))
            fs::rename(sidecar, renamed.string() + ".meta");
    });
}

std::string UserData::DebugContents() const {
    std::string text;
    for (const Path& profile : Subfolders(SaveProfileParent())) {
        text += profile.filename().string() + "\n";
        // The set puts the files in path order, which directory iteration does not promise.
        for (const Path& file : std::set<Path>(fs::directory_iterator(profile), fs::directory_iterator()))
            if (file.extension() == ".assistants")
                text += fmt::format("\t{}\n", file.filename().string());
    }
    return text;
}

void UserData::LoadMetadata() {
    // Assigned only after the file was read and parsed, so a failing load leaves the current
    // metadata.
    Metadata = ReadJsonFile<UserDataMetadata>(MetadataPath());
}

void UserData::SaveMetadata() const {
    Files::WriteSafely(MetadataPath(), JsonUtils::ToJson(Metadata));
}

std::set<std::string> UserData::LoadFavorites() {
    if (!fs::exists(FavoritesPath()))
        return {};
    const auto guids = ReadJsonFile<std::vector<std::string>>(FavoritesPath());
    return {guids.begin(), guids.end()};
}

void UserData::SaveFavorites(const std::set<std::string>& guids) {
    Files::WriteSafely(FavoritesPath(), JsonUtils::ToJson(std::vector(guids.begin(), guids.end())));
}

std::optional<int> UserData::SlotOfProfile(std::string_view folderName) {
    constexpr std::string_view Prefix = "SaveProfile_";
    if (!folderName.starts_with(Prefix))
        return std::nullopt;
    const std::string_view digits = folderName.substr(Prefix.size());
    int slot = -1;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    // Comparing with the printed number turns away other spellings: "SaveProfile_7" gives 7, while
    // "SaveProfile_07" also parses to 7 but differs from "7", and "SaveProfile_7 copy" leaves
    // characters unread.
    if (failure != std::errc() || end != digits.data() + digits.size() || slot < 0 || digits != std::to_string(slot))
        return std::nullopt;
    return slot;
}

Path UserData::ProfileOfSlot(int slot) const {
    return SaveProfileParent() / fmt::format("SaveProfile_{}", slot);
}

}
