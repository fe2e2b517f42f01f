/*
 * Makes disk operations fail during a save and checks that the profile read afterwards is a whole
 * one, old or new, and that a lost save is reported. One test strikes the operations of a save one
 * after another, the other fills the disk or makes it read-only. A fault lasts as long as its
 * DiskFault object, so the inner scopes decide which save it hits and keep it away from the
 * restart that reads the result.
 */
#include "support/DiskFaults.h"
#include "support/ProfileTest.h"

namespace vessen {
namespace {

using FailingWriteTest = ProfileTest;

TEST_F(FailingWriteTest, TheProfileIsTheOldOneOrTheNewOne) {
    int keptOld = 0;
    // Has no end of its own: once the index is past the last operation of a save, the fault
    // strikes nothing and the loop breaks.
    for (int operation = 0;; ++operation) {
        SCOPED_TRACE(operation);
        Store().PutGlobal("Chapter", 1);
        Save();
        Store().PutGlobal("Chapter", 2);
        bool failed;
        {
            const DiskFault fault = DiskFault::AtOperation(operation);
            Save();
            failed = fault.Struck();
        }
        const bool reported = !log.TakeErrors().empty();

        Restart();
        const int chapter = Store().GetGlobal<int>("Chapter").value_or(0);
        // The new chapter may be there even when an error was reported, but the old one only with
        // a report; 0, for a chapter that could not be read, fails.
        EXPECT_TRUE(chapter == 2 || (chapter == 1 && reported));
        keptOld += chapter == 1;
        if (!failed)
            break;
    }
    // The steps named below add up as 2 + 2 + 4 + 3 + 1 = 12; failing a later operation no longer
    // costs the new chapter.
    EXPECT_EQ(keptOld, 12) << "comparing the file with the new bytes (opening and closing it), keeping the previous "
                              "generation (linking and renaming), writing the new one beside it (opening, writing, "
                              "syncing and closing), syncing the folder (opening, syncing and closing it) and renaming";
}

TEST_F(FailingWriteTest, AFullDiskOrReadOnlyFolderIsReportedAndLeavesTheOldSaveWhole) {
    const Path profile = GameHarness::Instance()->SaveProfileFolder;
    Store().PutGlobal("Chapter", 1);
    Save();
    const auto before = FilesUnder(profile);
    const size_t size = before.at("savestate.json").size();

    const struct {
        std::string_view Name;
        // A function rather than a fault, so that the fault begins only when the loop calls it
        // inside the scope.
        std::function<DiskFault()> Fault;
        std::string_view Reason;
    } cases[] = {
        {"no space at all", [] { return DiskFault::FullAfter(0); }, "No space left on device"},
        {"space for half the save", [&] { return DiskFault::FullAfter(size / 2); }, "No space left on device"},
        {"read-only", [] { return DiskFault::ReadOnly(); }, "Read-only file system"},
    };
    for (const auto& [name, makeFault, reason] : cases) {
        SCOPED_TRACE(name);
        Store().PutGlobal("Chapter", 2);
        {
            const DiskFault fault = makeFault();
            Save();
            EXPECT_TRUE(fault.Struck());
            Step(10);
        }
        EXPECT_THAT(log.TakeErrors(), Contains(AllOf(HasSubstr(profile.string()), HasSubstr(reason))));
        // The present generation may have become the previous one too.
        auto after = FilesUnder(profile);
        // Taken out of the map once compared, so the last check covers the remaining files and a
        // leftover temporary one would fail it.
        if (after.contains("savestate.json.previous"))
            EXPECT_EQ(after.extract("savestate.json.previous").mapped(), before.at("savestate.json"));
        EXPECT_EQ(after, before);
    }

    Store().PutGlobal("Chapter", 3);
    Save();
    Restart();
    EXPECT_EQ(Store().GetGlobal<int>("Chapter"), 3);
}

}
}
