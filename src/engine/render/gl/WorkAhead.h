#pragma once

#include <cstdint>

namespace vessen::inline engine {

/// A GPU that is really the processor keeps the work that it has been given and not yet done in this process's memory,
/// a hundred megabytes and more for a frame of both eyes. There this keeps at most a share of triangles queued ahead of
/// the drawing, by waiting for the share before to be done. On a real GPU it does nothing: a flush in the middle of a
/// pass would cost a tiled GPU a write and a read of every tile.
class WorkAhead {
public:
    /// Asks the driver: a context must be current.
    WorkAhead();

    /// After each draw call.
    void Add(int64_t triangles);

private:
    bool bounded = false;
    int64_t queued = 0;
    /// The fence behind the share queued before the one being given now, or null.
    void* before = nullptr;
};

}
