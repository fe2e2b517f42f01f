#include "engine/system/Files.h"
#include "engine/system/Error.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}
