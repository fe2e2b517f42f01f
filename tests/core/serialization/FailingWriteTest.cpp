#include "support/ProfileTest.h"

#include <cstdarg>
#include <fcntl.h>

namespace {

/// The file operation that fails, counted from the next; none when negative.
int operationsUntilFailure = -1;

bool FailsNow() {
    if (operationsUntilFailure < 0 || operationsUntilFailure-- > 0)
        return false;
    errno = EIO;
    return true;
}

}

// The linker leads this program's own calls through these: see tests/CMakeLists.txt.
extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_close(int file);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int mode = flags & O_CREAT ? va_arg(rest, int) : 0;
    va_end(rest);
    return FailsNow() ? -1 : __real_open(path, flags, mode);
}

ssize_t __wrap_write(int file, const void* bytes, size_t count) {
    if (!FailsNow())
        return __real_write(file, bytes, count);
    __real_write(file, bytes, count / 2);
    return -1;
}

int __wrap_fsync(int file) {
    return FailsNow() ? -1 : __real_fsync(file);
}

int __wrap_close(int file) {
    const int result = __real_close(file);
    return FailsNow() ? -1 : result;
}

int __wrap_rename(const char* from, const char* to) {
    return FailsNow() ? -1 : __real_rename(from, to);
}
}

namespace vessen {
namespace {

using FailingWriteTest = ProfileTest;

TEST_F(FailingWriteTest, TheProfileIsTheOldOneOrTheNewOne) {
    int keptOld = 0;
    for (int operation = 0;; ++operation) {
        SCOPED_TRACE(operation);
        Store().PutGlobal("Chapter", 1);
        Save();
        Store().PutGlobal("Chapter", 2);
        operationsUntilFailure = operation;
        Save();
        const bool failed = std::exchange(operationsUntilFailure, -1) < 0;
        const bool reported = !log.TakeErrors().empty();

        Restart();
        const int chapter = Store().GetGlobal<int>("Chapter").value_or(0);
        EXPECT_TRUE(chapter == 2 || (chapter == 1 && reported));
        keptOld += chapter == 1;
        if (!failed)
            break;
    }
    EXPECT_EQ(keptOld, 5) << "opening, writing, syncing, closing and renaming";
}

}
}
