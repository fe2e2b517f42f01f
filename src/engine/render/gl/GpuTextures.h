#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace vessen::inline engine {

/// Textures' copies on the GPU, and the buffers behind render textures.
class GpuTextures {
public:
    GpuTextures();

    /// Uploads the texture first if it has changed. None, or one of the wrong shape, reads as white.
    void Bind(int unit, const Texture* texture, bool cube);
    /// What is drawn between these two ends up in the target's texture.
    void BeginDrawing(const RenderTexture& target);
    void EndDrawing(const RenderTexture& target);

    Image Read(const RenderTexture& source);
    void CopyToCubeFace(const RenderTexture& source, const RenderTexture& cube, int face);
    void CopyToNative(const RenderTexture& source, uint32_t texture);
    /// Scales the picture to cover the window.
    void CopyToWindow(const RenderTexture& source, glm::ivec2 windowSize);
    /// Frees the copies of textures that are gone.
    void Sweep();

private:
    struct Copy {
        ObjectId Source;
        /// Width, height, version and samples: it is made anew when they change.
        glm::ivec4 Stamp;
        uint32_t Name = 0;
        /// Only for a flat render texture. Colour is drawn into Samples, if there are several, and then resolved.
        uint32_t Framebuffer = 0, Samples = 0, Depth = 0;

        void Release() const;
    };

    const Copy& CopyOf(const Texture& texture);
    void MakeFramebuffer(Copy& copy, const RenderTexture& target);
    /// Binds the source for reading, and the other texture for drawing.
    void BindForCopy(const RenderTexture& source, uint32_t kind, uint32_t texture);

    std::unordered_map<uint64_t, Copy> bySerial;
    Texture white, whiteCube;
    uint32_t readFramebuffer = 0, drawFramebuffer = 0;
};

}
