#include "engine/system/Memory.h"
#include "support/EngineTest.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vessen::inline tests {

namespace {

size_t ResidentBytes() {
    // The second of its figures, in pages.
    std::ifstream pages("/proc/self/statm");
    size_t total = 0, resident = 0;
    pages >> total >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void* Touched(size_t size) {
    void* block = std::malloc(size);
    std::memset(block, 1, size);
    // Kept, as far as the compiler knows.
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

}

using HeapMemory = EngineTest;

TEST_F(HeapMemory, ALargeBlockGoesBackToTheSystemAsSoonAsItIsFreed) {
    // After a larger block has come and gone, as a room's texture does: blocks of a decoded light map between smaller
    // allocations that stay.
    std::free(Touched(16 << 20));
    constexpr size_t Blocks = 40, BlockSize = Memory::SystemBlockBytes * 4;
    std::vector<void*> blocks, staying;
    for (size_t i = 0; i < Blocks; ++i) {
        blocks.push_back(Touched(BlockSize));
        staying.push_back(Touched(64));
    }
    const size_t full = ResidentBytes();
    for (void* block : blocks)
        std::free(block);
    EXPECT_LT(ResidentBytes(), full - Blocks * BlockSize * 9 / 10);
    for (void* block : staying)
        std::free(block);
}

}
