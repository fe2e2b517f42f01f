#pragma once

#include <cstdint>

namespace vessen {

/// How often this thread has asked the heap for memory, by `new` or from inside a library.
int64_t AllocationCount();

}
