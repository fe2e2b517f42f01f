/*
 * Checks which user data folder and save profile a run chooses, and which old folders it deletes.
 * Tests lay out folders on disk, start the harness, and compare its choice and what is left. The
 * latest folder is found by write time, not by number, so the tests set those times by hand.
 * Unreadable files must be logged without keeping the harness from starting.
 */
#include "core/harness/Paths.h"
#include "support/DiskFaults.h"
#include "support/HarnessTest.h"

namespace vessen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DataFoldersTest : public HarnessTest {
protected:
    static Path Folder(int number) { return Paths::Absolute().UserDataParent / fmt::format("UserData_{}", number); }
    static size_t FolderCount() { return Subfolders(Paths::Absolute().UserDataParent).size(); }
    static const UserData& Chosen() { return GameHarness::Instance()->UserDataFolder; }

    /// Number 10 is the oldest; the one given was written last.
    static void MakeFolders(int writtenLast) {
        // Numbers 10 to 32 make 23 folders, three more than the twenty that pruning keeps.
        for (int number = 10; number < 33; ++number)
            fs::create_directories(Folder(number));
        // An hour ahead, so that nothing written during the test can look newer.
        fs::last_write_time(Folder(writtenLast), fs::file_time_type::clock::now() + 1h);
    }
};

TEST_F(DataFoldersTest, ASecondRunReusesWhatTheFirstMade) {
    StartHarness();
    const UserData first = Chosen();
    EXPECT_THAT(first.Name(), ::testing::MatchesRegex("UserData_[0-9]{4}-[0-9]{2}-[A-Za-z]+-[0-9]{2}-[A-Za-z]+-"
                                                      "[AP]M[0-9]{2}-[0-9]{2}[AP]M-[0-9]{2}--[0-9]{6}ns"));
    EXPECT_EQ(Files::Read(first.DirectoryPath() / "metadata.json"), R"({"Guid":")" + first.Name() + "\"}");
    EXPECT_EQ(GameHarness::Instance()->SaveProfileFolder, first.SaveProfileParent() / "SaveProfile_0");
    EXPECT_TRUE(fs::is_directory(GameHarness::Instance()->SaveProfileFolder));
    // A second profile with a saved state, which the next run has to prefer over the empty
    // SaveProfile_0.
    Files::Write(first.SaveProfileParent() / "SaveProfile_2/savestate.json", "{}");

    Restart();
    EXPECT_FALSE(fs::exists(Paths::Absolute().Settings));
    StartHarness();
    EXPECT_EQ(Chosen().DirectoryPath(), first.DirectoryPath());
    EXPECT_EQ(GameHarness::Instance()->SaveProfileFolder.filename(), "SaveProfile_2");
}

TEST_F(DataFoldersTest, ANewProfileFolderIsMadeDurableInItsParent) {
    // Discards the folders synced so far, so the next call reports those of the harness start.
    TakeSyncedFolders();
    StartHarness();
    const Path profiles = GameHarness::Instance()->SaveProfileFolder.parent_path();
    // A new folder survives a power cut only once its entry in the parent is on disk. The parent
    // is new as well, so its own parent has to be synced too.
    EXPECT_THAT(TakeSyncedFolders(), ::testing::IsSupersetOf({profiles, profiles.parent_path()}));
}

TEST_F(DataFoldersTest, PruningKeepsTwentyAndTheFavourites) {
    MakeFolders(32);
    UserData::SaveFavorites({"UserData_10"});
    // Broken metadata costs an error in the log but does not stop the pruning.
    Files::Write(Folder(20) / "metadata.json", "{");
    StartHarness();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("metadata.json")));
    // Without the favourite there are 22 folders, of which the twenty latest stay. The oldest two,
    // 11 and 12, go, and 10 is left as the twenty-first.
    EXPECT_EQ(FolderCount(), 21u);
    EXPECT_TRUE(fs::exists(Folder(10)));
    EXPECT_FALSE(fs::exists(Folder(12)));
}

TEST_F(DataFoldersTest, PruningSparesTheRunsOwnFolder) {
    MakeFolders(10);
    StartHarness();
    // The lowest number is now the one written last, so it is chosen and the oldest is 11.
    EXPECT_EQ(Chosen().DirectoryPath(), Folder(10));
    EXPECT_TRUE(fs::exists(Folder(10) / "metadata.json"));
    EXPECT_FALSE(fs::exists(Folder(11)));
}

TEST_F(DataFoldersTest, NothingIsPrunedWhileTheFavouritesAreUnreadable) {
    MakeFolders(32);
    // Cut off in the middle of the string. Without a readable list a favourite could be deleted by
    // mistake, so all 23 folders stay.
    Files::Write(config.DataFolder / "User/UserDataFavorites.json", "[\"UserData_10");
    StartHarness();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("UserDataFavorites.json")));
    EXPECT_EQ(FolderCount(), 23u);
    EXPECT_TRUE(fs::is_directory(GameHarness::Instance()->SaveProfileFolder));
}

TEST_F(DataFoldersTest, LabellingAFolderDoesNotMakeItTheLatest) {
    fs::create_directories(Folder(1));
    // Set an hour back, so that a changed time shows however coarse the file system's clock is.
    // Adding a file to a folder normally moves the folder's time, and the latest folder is chosen
    // by it.
    const auto written = fs::last_write_time(Folder(1)) - 1h;
    fs::last_write_time(Folder(1), written);
    EXPECT_EQ(UserData(Folder(1)).Guid(), "UserData_1");
    EXPECT_EQ(fs::last_write_time(Folder(1)), written);
}

TEST_F(DataFoldersTest, StartsFromANamedFolder) {
    Files::Write(Folder(1) / "SaveProfiles/SaveProfile_4/savestate.json", "{}");
    // Without overwriting, the run works in another folder but takes over the named one's profile.
    // A name that does not exist, or that contains a path, gives a fresh folder with
    // SaveProfile_0.
    const struct {
        const char* Name;
        bool Overwrites, UsesItself;
        const char* Profile;
    } cases[] = {{"UserData_1", false, false, "SaveProfile_4"},
                 {"UserData_1", true, true, "SaveProfile_4"},
                 {"Missing", true, false, "SaveProfile_0"},
                 {"../UserData/UserData_1", true, false, "SaveProfile_0"}};
    for (const auto& [name, overwrites, usesItself, profile] : cases) {
        SCOPED_TRACE(name);
        Restart();
        // Has to come before StartHarness, which makes the choice.
        VessenCoreSettings::SetSettingsOverride({.StartWithUserData = name, .OverwriteUserData = overwrites});
        StartHarness();
        EXPECT_EQ(Chosen().DirectoryPath() == Folder(1), usesItself);
        // A copy must carry its own name as its Guid, not that of the folder it came from.
        EXPECT_EQ(UserData(Chosen().DirectoryPath()).Guid(), Chosen().Name());
        EXPECT_EQ(GameHarness::Instance()->SaveProfileFolder.filename(), profile);
    }
}

}
}
