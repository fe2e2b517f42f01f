/*
 * Captures the window's current OpenGL context in the form that OpenXR takes when a session is
 * created. The constructor fills either the EGL or the GLX part of Native, and Binding and
 * MakeCurrent tell by a non-null context which one is in use. It must therefore run while the
 * window's context is current, and before the session is created, because it also makes the
 * version query that has to come first.
 */
#include "engine/xr/openxr/OpenXRContext.h"

#include "engine/system/Error.h"
#include "engine/xr/openxr/OpenXRInstance.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr_platform.h>

namespace vessen::inline engine {
namespace {

using namespace openxr;

/// A runtime refuses a session to whoever has not asked this.
void CheckVersion(const OpenXRInstance& instance) {
    XrGraphicsRequirementsOpenGLKHR needs{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR};
    const auto ask = VESSEN_XR_FUNCTION(instance, OpenXRContext::OpenGLExtension, xrGetOpenGLGraphicsRequirementsKHR);
    // A missing function is turned into an error code, so that it fails through the same Check as
    // a refused call.
    Check(ask ? ask(instance.Handle(), instance.System(), &needs) : XR_ERROR_FUNCTION_UNSUPPORTED,
          "say which OpenGL it needs");
    const int major = XR_VERSION_MAJOR(needs.minApiVersionSupported);
    const int minor = XR_VERSION_MINOR(needs.minApiVersionSupported);
    // Epoxy gives the version as ten times the major plus the minor: a need of 4.3 is 43, which a
    // 4.6 context meets with 46.
    if (epoxy_gl_version() < major * 10 + minor)
        throw Error("The OpenXR runtime needs OpenGL {}.{}.", major, minor);
}

XrGraphicsBindingEGLMNDX CurrentEgl() {
    XrGraphicsBindingEGLMNDX egl{.type = XR_TYPE_GRAPHICS_BINDING_EGL_MNDX,
                                 .getProcAddress = eglGetProcAddress,
                                 .display = eglGetCurrentDisplay(),
                                 .context = eglGetCurrentContext()};
    // A context that was made without a configuration answers 0.
    EGLint wanted[] = {EGL_CONFIG_ID, 0, EGL_NONE}, count = 0;
    // The query writes the context's configuration ID into the list, which then matches that
    // configuration alone. If there is no ID, `config` stays null.
    if (eglQueryContext(egl.display, egl.context, EGL_CONFIG_ID, &wanted[1]) && wanted[1] != 0)
        eglChooseConfig(egl.display, wanted, &egl.config, 1, &count);
    return egl;
}

XrGraphicsBindingOpenGLXlibKHR CurrentGlx() {
    XrGraphicsBindingOpenGLXlibKHR glx{.type = XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR,
                                       .xDisplay = glXGetCurrentDisplay(),
                                       .glxDrawable = glXGetCurrentDrawable(),
                                       .glxContext = glXGetCurrentContext()};
    // The 0 is a slot for the ID, which the first query below fills in before the list is used for
    // the search.
    int wanted[] = {GLX_FBCONFIG_ID, 0, None}, screen = 0, count = 0, visual = 0;
    glXQueryContext(glx.xDisplay, glx.glxContext, GLX_FBCONFIG_ID, &wanted[1]);
    // GLX looks for configurations one screen at a time, so the context's own screen is needed.
    glXQueryContext(glx.xDisplay, glx.glxContext, GLX_SCREEN, &screen);
    GLXFBConfig* configs = glXChooseFBConfig(glx.xDisplay, screen, wanted, &count);
    if (!configs)
        throw Error("The window's GLX configuration cannot be found.");
    glx.glxFBConfig = configs[0];
    // Frees only the array; the configuration handle copied from it stays valid.
    XFree(configs);
    glXGetFBConfigAttrib(glx.xDisplay, glx.glxFBConfig, GLX_VISUAL_ID, &visual);
    glx.visualid = static_cast<uint32_t>(visual);
    return glx;
}

}

/// One of the two is filled in.
struct OpenXRContext::Native {
    XrGraphicsBindingEGLMNDX Egl{};
    EGLSurface Surface = EGL_NO_SURFACE;
    XrGraphicsBindingOpenGLXlibKHR Glx{};
};

OpenXRContext::OpenXRContext(const OpenXRInstance& instance) : native(std::make_unique<Native>()) {
    // Epoxy is asked for EGL first, because calling an EGL function where the library is absent
    // would end the program.
    if (!epoxy_has_egl() || eglGetCurrentContext() == EGL_NO_CONTEXT)
        native->Glx = CurrentGlx();
    else if (instance.Has(EglExtension))
        *native = {CurrentEgl(), eglGetCurrentSurface(EGL_DRAW)};
    else
        throw Error("The OpenXR runtime does not work with EGL. Start the game with SDL_VIDEODRIVER=x11.");
    CheckVersion(instance);
}

OpenXRContext::~OpenXRContext() {
    // Leaves the window's context current, in case the runtime has put another in its place.
    MakeCurrent();
}

const void* OpenXRContext::Binding() const {
    // Points into `native`, so it is valid only as long as this object. The cast gives both
    // branches a common type.
    return native->Egl.context ? static_cast<const void*>(&native->Egl) : &native->Glx;
}

void OpenXRContext::MakeCurrent() const {
    const auto& [egl, surface, glx] = *native;
    // Switching contexts flushes the old one, so it is done only when another is current. At most
    // one of these two checks can apply, as the unused part has a null context.
    if (egl.context && eglGetCurrentContext() != egl.context)
        eglMakeCurrent(egl.display, surface, surface, egl.context);
    if (glx.glxContext && (glXGetCurrentContext() != glx.glxContext || glXGetCurrentDrawable() != glx.glxDrawable))
        glXMakeCurrent(glx.xDisplay, glx.glxDrawable, glx.glxContext);
}

int64_t OpenXRContext::ChooseFormat(XrSession session) {
    // Runtimes list formats with the preferred ones first, so the first match is the one that
    // suits the runtime best. The lambda's pack passes on the capacity, count and array of both of
    // Enumerate's calls.
    for (const int64_t format : Enumerate("list its picture formats", int64_t(),
                                          [&](auto... list) { return xrEnumerateSwapchainFormats(session, list...); }))
        if (format == GL_SRGB8_ALPHA8 || format == GL_SRGB8)
            return format;
    throw Error("The OpenXR runtime takes no sRGB pictures.");
}

std::vector<uint32_t> OpenXRContext::TexturesOf(XrSwapchain swapchain) {
    const auto list = [&](uint32_t capacity, uint32_t* count, XrSwapchainImageOpenGLKHR* images) {
        return xrEnumerateSwapchainImages(swapchain, capacity, count,
                                          reinterpret_cast<XrSwapchainImageBaseHeader*>(images));
    };
    std::vector<uint32_t> textures;
    // Each element must carry its structure type before the runtime fills it in, which is why
    // Enumerate copies a tagged blank.
    for (const auto& image :
         Enumerate("list an eye's pictures", XrSwapchainImageOpenGLKHR{XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR}, list))
        textures.push_back(image.image);
    return textures;
}

}
