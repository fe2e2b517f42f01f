/*
 * Decides which folders a run reads and writes. ChooseUserData settles the data folder,
 * PruneUserDataFolders clears out old ones, and ChooseSaveProfile picks a profile beneath the
 * chosen data. StartUp keeps to that order because the later two read UserDataFolder. Age is
 * judged by last write time, and new folders are named after SessionDateTime, which must therefore
 * be set first.
 */
#include "core/harness/GameHarness.h"
#include "core/harness/Paths.h"
#include "engine/reflect/Guard.h"
#include "engine/system/SystemInfo.h"
#include "utilities/general/Utils.h"

namespace vessen::inline core {
namespace {

namespace fs = std::filesystem;

/// What is missing counts as the oldest.
fs::file_time_type WriteTime(const Path& path) {
    std::error_code missing;
    // With an error code this overload does not throw but returns the smallest file time, which is
    // what puts missing paths last.
    return fs::last_write_time(path, missing);
}

/// The folder that StartWithUserData names, if it exists.
std::optional<Path> FolderToStartWith() {
    const std::string& name = VessenCoreSettings::Get().StartWithUserData;
    const Path folder = Paths::Absolute().UserDataParent / name;
    std::error_code missing;
    // Joining an absolute path would drop UserDataParent altogether, hence the check on the name
    // itself.
    return IsPlainFolderName(name) && fs::is_directory(folder, missing) ? std::optional(folder) : std::nullopt;
}

}

std::optional<UserData> GameHarness::GetLatestUserData() {
    const std::vector<Path> folders = Subfolders(Paths::Absolute().UserDataParent);
    // max_element gives the end iterator for an empty list, which must not be dereferenced.
    if (folders.empty())
        return {};
    return UserData(*std::ranges::max_element(folders, {}, WriteTime));
}

UserData GameHarness::CreateNewUserDataFolder(const std::optional<Path>& source) const {
    // The name is fixed for the session, so a second call in the same run leads to the same
    // folder; create_directories accepts one that exists.
    const Path folder = Paths::Absolute().UserDataParent / ("UserData_" + SessionDateTimeString());
    fs::create_directories(folder);
    if (!source)
        return UserData(folder);
    Utils::DirectoryCopy(*source, folder, true, R"(.*\.meta$)");
    UserData copy(folder);
    // Pruning protects folders by Guid, so a copy needs one of its own and not its source's.
    copy.Metadata.Guid = copy.Name();
    copy.SaveMetadata();
    return copy;
}

// With no folder named, a player's build continues in the newest one, while the editor starts a
// fresh one each time. A named folder is used in place if OverwriteUserData is set, and otherwise
// copied, so that the original stays as it was.
UserData GameHarness::ChooseUserData() const {
    const VessenCoreSettings& settings = VessenCoreSettings::Get();
    if (settings.StartWithUserData.empty()) {
        if (const std::optional<UserData> latest = GetLatestUserData(); latest && !Platform::IsEditor) {
            Log::Info("Using existing UserData for this session: [{}]", latest->ToString());
            return *latest;
        }
        const UserData created = CreateNewUserDataFolder();
        Log::Info("Creating new data folder: [{}]", created.ToString());
        return created;
    }

    const std::optional<Path> chosen = FolderToStartWith();
    if (!chosen) {
        Log::Warning("The selected user data folder [{}] does not exist. Creating new data folder.",
                     settings.StartWithUserData);
        return CreateNewUserDataFolder();
    }
    if (settings.OverwriteUserData)
        return UserData(*chosen);
    Log::Info("Duplicating existing user data from folder: [{}]", chosen->string());
    const UserData copy = CreateNewUserDataFolder(chosen);
    Log::Info("User data folder for this session: [{}]", copy.ToString());
    return copy;
}

void GameHarness::PruneUserDataFolders() const {
    constexpr int FoldersToKeep = 20;
    std::set<std::string> protectedGuids = UserData::LoadFavorites();
    if (const std::optional<Path> chosen = FolderToStartWith())
        protectedGuids.insert(UserData(*chosen).Guid());

    int candidates = 0;
    for (const Path& folder : Utils::LatestDirectories(Paths::Absolute().UserDataParent, "*")) {
        // The order of the tests matters: protected folders are passed over before the counter
        // rises, so they take none of the twenty places. With 25 folders, two of them protected,
        // 23 are counted and the last three are deleted, unless one is the run's own.
        if (protectedGuids.contains(UserData(folder).Guid()) || ++candidates <= FoldersToKeep ||
            folder == UserDataFolder.DirectoryPath())
            continue;
        // Guarded one by one, so that a folder that cannot be deleted does not keep the rest from
        // being tried.
        Guard(this, "deleting old user data", [&] {
            fs::remove_all(folder);
            fs::remove(folder.string() + ".meta");
        });
    }
}

Path GameHarness::ChooseSaveProfile() const {
    std::vector<Path> profiles = Subfolders(SaveProfileParent());
    // A folder whose name yields no slot is not a profile.
    std::erase_if(profiles, [](const Path& folder) { return !UserData::SlotOfProfile(folder.filename().string()); });
    // Judged by the save file and not by the folder. A profile without that file counts as the
    // oldest, yet is still chosen when it is the only one.
    if (!profiles.empty())
        return *std::ranges::max_element(profiles, {},
                                         [](const Path& profile) { return WriteTime(profile / "savestate.json"); });
    const Path first = UserDataFolder.ProfileOfSlot(0);
    Files::CreateFolders(first);
    return first;
}

}
