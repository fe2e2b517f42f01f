#include "engine/system/Memory.h"

#include "engine/system/Service.h"

#include <future>
#include <malloc.h>

namespace vessen::inline engine {
namespace {

struct Trimming {
    std::future<void> Running;
};

}

void Memory::ReleaseFreed() {
    // The walk takes milliseconds on a large heap, so it runs beside the frames. Each begins after the one before ends,
    // and the engine's end waits for the last.
    std::future<void>& running = Service<Trimming>().Running;
    if (running.valid())
        running.wait();
    running = std::async(std::launch::async, [] { ::malloc_trim(0); });
}

}
