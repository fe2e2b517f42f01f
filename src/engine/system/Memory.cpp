#include "engine/system/Memory.h"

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
