#pragma once

#include <cstdint>

namespace vessen {

/// How often this thread has asked the heap for memory, by `new` or from inside a library.
int64_t AllocationCount();
/// While on, each of this thread's allocations writes its call stack to stderr, as addresses within their files.
void ReportAllocationStacks(bool report);

}
