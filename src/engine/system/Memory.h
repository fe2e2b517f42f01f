#pragma once

#include <cstddef>

namespace vessen::inline engine {

namespace Memory {

/// From this size up, an allocation is mapped from the system on its own and handed back as soon as it is freed.
inline constexpr size_t SystemBlockBytes = 256 * 1024;

/// Gives the pages that freed allocations leave behind back to the system. The heap keeps them otherwise, and a
/// process that lets much go at once, as at a scene's end, stays as large as it ever was. The walk of the heap that
/// it costs is made on a thread of its own, so the pages go back soon after the call rather than within it.
void ReleaseFreed();
/// How many walks have begun, for tests.
int ReleasesBegun();

}

}
