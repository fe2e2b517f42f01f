#pragma once

namespace vessen::inline engine {

/// A current OpenGL context that needs no display.
class OffscreenContext {
public:
    /// Throws when there is none to be had.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    ~OffscreenContext();

private:
    void* display = nullptr;
    void* context = nullptr;
};

}
