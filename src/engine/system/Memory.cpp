#include "engine/system/Memory.h"

#include <malloc.h>

namespace vessen::inline engine {

void Memory::ReleaseFreed() {
    ::malloc_trim(0);
}

}
