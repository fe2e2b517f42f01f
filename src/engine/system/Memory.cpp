#include "engine/system/Memory.h"

#include "engine/system/Engine.h"
#include "engine/system/Service.h"

#include <future>
#include <malloc.h>

namespace vessen::inline engine {
namespace {

struct Trimming {
    std::future<void> Running;
    int Begun = 0;
};

}

// The heap raises its bound for blocks of their own to the size of each such block that is freed, up to 32 MiB. After
// a few textures and buffers have come and gone, a room's light being decoded, a save's text and a picture's targets
// would all come from the heap, and leave holes in it that stay resident until a walk of the heap gives them back.
// The bound stays where it is, above the blocks that a driver drawing on the processor takes and frees many times a
// frame: those the heap keeps for the next frame.
VESSEN_START_HOOK(GiveLargeBlocksBack, StartRank::Platform) {
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(Memory::SystemBlockBytes));
}

void Memory::ReleaseFreed() {
    // The walk takes milliseconds on a large heap, so it runs beside the frames. Each begins after the one before ends,
    // and the engine's end waits for the last.
    Trimming& trimming = Service<Trimming>();
    if (trimming.Running.valid())
        trimming.Running.wait();
    trimming.Running = std::async(std::launch::async, [] { ::malloc_trim(0); });
    ++trimming.Begun;
}

int Memory::ReleasesBegun() {
    return Service<Trimming>().Begun;
}

}
