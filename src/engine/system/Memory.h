#pragma once

namespace vessen::inline engine {

namespace Memory {

/// Gives the pages that freed allocations leave behind back to the system. The heap keeps them otherwise, and a
/// process that lets much go at once, as at a scene's end, stays as large as it ever was. Costs a walk of the heap.
void ReleaseFreed();

}

}
