#include "engine/system/Files.h"
#include "engine/system/Error.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vessen::inline tests {

using ::testing::AllOf;
using ::testing::HasSubstr;

// A full device, which needs no privilege to reach: the temporary name leads to it.
TEST(Files, AFullDeviceFailsTheWriteAndLeavesTheOldFileWhole) {
    const TempFolder folder;
    const Path file = folder / "savestate.json";
    Files::WriteSafely(file, "old");
    std::filesystem::create_symlink("/dev/full", file.string() + ".tmp");

    try {
        Files::WriteSafely(file, std::string(100000, 'x'));
        ADD_FAILURE() << "The write succeeded.";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(file.string()), HasSubstr("No space left on device")));
    }
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file.string() + ".tmp")));
}

// What may stand in a save's place: each is refused at once, without waiting on a writer or reading without end.
TEST(Files, OnlyARegularFileWithinTheBoundIsRead) {
    const TempFolder folder;
    const Path pipe = folder / "pipe", zeros = folder / "zeros", big = folder / "big", inner = folder / "inner";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zeros);
    Files::WriteSafely(big, std::string(2000, 'x'));
    std::filesystem::create_directory(inner);
    const struct {
        Path File;
        std::string_view Reason;
    } cases[] = {
        {pipe, "no plain file"},
        {zeros, "no plain file"},
        {big, "File too large"},
        {inner, "no plain file"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.string());
        try {
            Files::Read(file, 1000);
            ADD_FAILURE() << "It was read.";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(file.string()), HasSubstr(reason)));
        }
    }
    EXPECT_EQ(Files::Read(big, 2000).size(), 2000u);
}

// A save's files: none is replaced before the commit, each keeps its previous generation, and one that holds the same
// bytes already is left alone, previous generation and all.
TEST(Files, ABatchPutsItsFilesInPlaceTogetherAndLeavesUnchangedOnesAlone) {
    const TempFolder folder;
    const Path room = folder / "room.assistants", state = folder / "savestate.json";
    for (const std::string_view generation : {"1", "2"}) {
        Files::WriteKeepingPrevious(room, generation);
        Files::WriteKeepingPrevious(state, generation);
    }
    {
        Files::Batch abandoned;
        Files::WriteKeepingPrevious(room, "3");
    }
    EXPECT_EQ(Files::Read(room), "2");
    EXPECT_FALSE(std::filesystem::exists(room.string() + ".tmp"));

    Files::Batch batch;
    batch.Attribute(0);
    Files::WriteKeepingPrevious(room, "3");
    batch.Attribute(1);
    Files::WriteKeepingPrevious(state, "2");
    EXPECT_EQ(Files::Read(room), "2") << "before the commit";
    EXPECT_TRUE(batch.Commit().empty());
    EXPECT_EQ(Files::Read(room), "3");
    EXPECT_EQ(Files::Read(Files::PreviousOf(room)), "2");
    EXPECT_EQ(Files::Read(state), "2");
    EXPECT_EQ(Files::Read(Files::PreviousOf(state)), "1") << "an unchanged file keeps its generation before";
    EXPECT_FALSE(std::filesystem::exists(room.string() + ".tmp"));
}

}
