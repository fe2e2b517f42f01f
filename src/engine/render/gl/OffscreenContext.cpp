/*
 * Makes an OpenGL 4.3 context current on the constructing thread with no window or surface,
 * through EGL's surfaceless platform, and releases it again in the destructor.
 */
#include "engine/render/gl/OffscreenContext.h"

#include "engine/system/Error.h"

#include <epoxy/egl.h>

namespace vessen::inline engine {

OffscreenContext::OffscreenContext() {
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        throw Error("No usable OpenGL: drawing off screen needs surfaceless EGL.");
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 3, EGL_NONE};
    // EGL starts out bound to OpenGL ES, so desktop OpenGL is chosen before the context is made.
    // If either call fails, context stays null and the next check throws.
    if (eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        throw Error("No usable OpenGL: version 4.3 is needed (EGL error {:#x}).", eglGetError());
}

// The display stays initialised: it is the process's, and the next engine finds its driver loaded.
OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

}
