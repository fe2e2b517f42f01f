#include "Allocations.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>

namespace {

thread_local int64_t allocations = 0;
thread_local bool reporting = false;

void Count() {
    ++allocations;
    if (!reporting)
        return;
    // Writing the stack must not come back here.
    reporting = false;
    constexpr int Depth = 24;
    void* frames[Depth];
    const int depth = ::backtrace(frames, Depth);
    constexpr char Heading[] = "allocation:\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Heading, sizeof(Heading) - 1);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    reporting = true;
}

}

int64_t vessen::AllocationCount() {
    return allocations;
}

void vessen::ReportAllocationStacks(bool report) {
    if (report) {
        // The first walk of a stack loads what walks it, from the heap.
        void* frame = nullptr;
        ::backtrace(&frame, 1);
    }
    reporting = report;
}

// The physics library goes to malloc directly, so replacing `operator new` would miss its share.
extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
    Count();
    return __libc_realloc(block, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
}
