/*
 * Gathers facts about the monitor from SDL and about the GPU from OpenGL. GraphicsFacts puts its
 * questions to one GpuQuestions, which looks up the display mode once and, when that is None,
 * answers without calling OpenGL. Otherwise a context has to be current on the calling thread.
 */
#include "engine/render/DisplayInfo.h"

#include "engine/system/Engine.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

namespace vessen::inline engine {
namespace {

/// Answers "none" to every question when there is no GPU.
class GpuQuestions {
public:
    std::string Text(GLenum name) const { return present ? reinterpret_cast<const char*>(glGetString(name)) : "None"; }
    std::string Uses(std::string text) const { return present ? text : "None"; }
    // The version comes as ten times the major number plus the minor: a 4.1 context gives 41,
    // which passes 40 and fails 43. Features that an older context offers only as extensions
    // therefore read False.
    std::string Reaches(int version) const { return Truth(present && epoxy_gl_version() >= version); }
    std::string Offers(const char* extension) const { return Truth(Has(extension)); }

    int Number(GLenum name) const {
        GLint number = 0;
        // The zero stays without a GPU, and also when OpenGL rejects the name, since it then
        // writes nothing.
        if (present)
            glGetIntegerv(name, &number);
        return number;
    }

    int MemoryMegabytes() const {
        // The extension counts in kilobytes, so 8388608 becomes 8192. Without it the name is
        // invalid to OpenGL, and the answer 0 means unknown.
        return Has("GL_NVX_gpu_memory_info") ? Number(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX) / 1024 : 0;
    }

private:
    static std::string Truth(bool value) { return value ? "True" : "False"; }
    bool Has(const char* extension) const { return present && epoxy_has_gl_extension(extension); }

    bool present = Engine::Current().Config().Display != DisplayMode::None;
};

}

ScreenResolution DisplayInfo::CurrentScreen() {
    SDL_DisplayMode mode{};
    // The order matters: SDL can only be asked for a mode once its video part is running. Either
    // failure gives the all-zero resolution.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(0, &mode) != 0)
        return {};
    return {mode.w, mode.h, mode.refresh_rate};
}

std::vector<SystemInfo::Fact> DisplayInfo::GraphicsFacts() {
    const GpuQuestions gpu;
    return {{"Graphics Device Name", gpu.Text(GL_RENDERER)},
            {"Graphics API", gpu.Text(GL_VERSION)},
            {"Graphics Shader Level", gpu.Text(GL_SHADING_LANGUAGE_VERSION)},
            {"Graphics Memory Size", fmt::to_string(gpu.MemoryMegabytes())},
            {"Graphics Max Texture Size", fmt::to_string(gpu.Number(GL_MAX_TEXTURE_SIZE))},
            {"Graphics Supports 2D Array Textures", gpu.Reaches(30)},
            {"Graphics Supports Cubemap Array Textures", gpu.Reaches(40)},
            {"Graphics Supports Compute Shaders", gpu.Reaches(43)},
            {"Graphics Supports Sparse Textures", gpu.Offers("GL_ARB_sparse_texture")},
            {"Graphics Supports Async GPU Readback", gpu.Reaches(32)},
            {"Graphics Supports Hidden Surface Removal", "Unknown"},
            {"Graphics Supports Non-PowerOfTwo Textures", gpu.Uses("Full")},
            {"Graphics Supports Multi-sample Auto Resolve", gpu.Offers("GL_EXT_multisampled_render_to_texture")},
            {"Graphics Render (Default) Format HDR", gpu.Uses("RGBA16F")},
            {"Graphics Render (Default) Format LDR", gpu.Uses("SRGB8_ALPHA8")},
            {"Graphics Uses Reversed ZBuffer", "False"},
            {"Graphics Rendering Threading Mode", gpu.Uses("SingleThreaded")}};
}

}
