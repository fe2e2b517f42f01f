#pragma once

#include "engine/render/DrawItem.h"
#include "engine/render/FrameValues.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GpuMeshes.h"
#include "engine/render/gl/GpuTextures.h"
#include "engine/render/gl/Programs.h"
#include "engine/render/gl/WorkAhead.h"

namespace vessen::inline engine {

/// Sorts items, joins those that are alike into instanced draw calls, and makes the calls.
class GpuPainter {
public:
    struct Picture {
        FrameValues Frame;
        Vector4 ClearColor;  ///< linear
        /// Values for what sets none of its own, after the globals: the sky material's. May be null.
        const PropertyBlock* Air = nullptr;
        const Texture* Reflection = nullptr;
        const Texture* GroundShadows = nullptr;
        /// Both eyes at once, into all the target's layers: see OnePassOfGpu.
        bool Stereo = false;
    };

    GpuPainter();

    /// Into one of the target's layers, or all of them for a picture in stereo. Adds its work to the counters.
    void Paint(const Picture& picture, std::span<const DrawItem> items, const RenderTexture& target, RenderStats& stats,
               int layer = GpuTextures::AllLayers);
    OnePass Stereo() const { return stereo; }
    GpuTextures& Textures() { return textures; }
    /// Frees what belonged to meshes and textures that are gone.
    void Sweep();

private:
    struct Job {
        const DrawItem* Item;
        const Program* Shader;
        /// Items of one likeness can share a draw call.
        uint64_t Likeness;
    };

    void Plan(const Picture& picture, std::span<const DrawItem> items);
    void SetUniforms(const Job& job, const Picture& picture);

    OnePass stereo;
    Programs programs;
    GpuMeshes meshes;
    GpuTextures textures;
    WorkAhead workAhead;
    std::vector<Job> jobs;
    std::vector<GpuInstance> instances;
    uint32_t frameBuffer = 0;
};

}
