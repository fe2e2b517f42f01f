#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/EyePasses.h"

namespace vessen::inline engine {

/// Textures' copies on the GPU, and the buffers behind render textures.
class GpuTextures {
public:
    /// A render texture's layers all at once, as a pass of both eyes draws them.
    static constexpr int AllLayers = -1;

    explicit GpuTextures(OnePass stereo);

    /// Uploads the texture first if it has changed. None, or one of the wrong shape, reads as white.
    void Bind(int unit, const Texture* texture, bool cube);
    /// What is drawn between these two ends up in the target's texture, or its native one, at that layer.
    void BeginDrawing(const RenderTexture& target, int layer = AllLayers);
    void EndDrawing(const RenderTexture& target, int layer = AllLayers);

    Image Read(const RenderTexture& source, int layer = 0);
    void CopyToCubeFace(const RenderTexture& source, const RenderTexture& cube, int face);
    /// Scales the picture to cover the window.
    void CopyToWindow(const RenderTexture& source, int layer, glm::ivec2 windowSize);
    /// Frees the copies of textures that are gone.
    void Sweep();

private:
    struct Copy {
        ObjectId Source;
        /// Width, height, version, samples, layers and whether the pictures go to a native texture: it is made anew
        /// when they change.
        std::array<int, 6> Stamp{};
        uint32_t Name = 0;
        /// Only for a flat render texture. Colour is drawn into Samples, if there are several, and then resolved,
        /// unless the driver resolves as it draws.
        uint32_t Framebuffer = 0, Samples = 0, Depth = 0;
        bool ResolvesAsItDraws = false;
        /// The colour texture and layer that the framebuffer has now.
        glm::ivec2 Attached{0, AllLayers - 1};

        void Release() const;
    };

    Copy& CopyOf(const Texture& texture);
    void MakeFramebuffer(Copy& copy, const RenderTexture& target);
    void Attach(const Copy& copy, uint32_t attachment, uint32_t texture, const RenderTexture& target, int layer) const;
    /// Binds a layer of the source's picture for reading, and the other texture for drawing.
    void BindForCopy(const RenderTexture& source, int layer, uint32_t kind, uint32_t texture);

    std::unordered_map<uint64_t, Copy> bySerial;
    Texture white, whiteCube;
    uint32_t readFramebuffer = 0, drawFramebuffer = 0;
    OnePass stereo;
    /// Multiview straight into a texture, multisampled on the way.
    bool multisampledViews = false;
};

}
