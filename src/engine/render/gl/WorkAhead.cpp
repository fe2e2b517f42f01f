#include "engine/render/gl/WorkAhead.h"

#include <epoxy/gl.h>

#include <string_view>

namespace vessen::inline engine {

namespace {

/// Binned, about 10 MB of a software rasteriser's memory. Smaller shares would wait more often for little gain.
constexpr int64_t TrianglesAhead = 20'000;
constexpr GLuint64 LongestWait = 1'000'000'000;  ///< ns

bool DrawsOnTheProcessor() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos;
}

}

WorkAhead::WorkAhead() : bounded(DrawsOnTheProcessor()) {}

void WorkAhead::Add(int64_t triangles) {
    if (!bounded || (queued += triangles) < TrianglesAhead)
        return;
    queued = 0;
    // The share before this one is done while this one is drawn, so the two still overlap.
    if (auto* const done = static_cast<GLsync>(before)) {
        glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, LongestWait);
        glDeleteSync(done);
    }
    before = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

}
