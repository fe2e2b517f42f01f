#pragma once

#include "engine/xr/openxr/OpenXRCalls.h"

namespace vessen::inline engine {

class OpenXRInstance;

/// The OpenGL context that is current when this is made, as a runtime wants to hear of it: through GLX, or EGL.
class OpenXRContext {
public:
    static constexpr const char* OpenGLExtension = "XR_KHR_opengl_enable";
    static constexpr const char* EglExtension = "XR_MNDX_egl_enable";

    /// Throws when the runtime cannot share it.
    explicit OpenXRContext(const OpenXRInstance& instance);
    ~OpenXRContext();

    /// For the chain of XrSessionCreateInfo.
    const void* Binding() const;
    /// Some runtimes leave a context of their own current after calls that touch swapchains.
    void MakeCurrent() const;

    /// Of those offered, one that takes sRGB pixels as they are.
    static int64_t ChooseFormat(XrSession session);
    static std::vector<uint32_t> TexturesOf(XrSwapchain swapchain);

private:
    struct Native;

    std::unique_ptr<Native> native;
};

}
