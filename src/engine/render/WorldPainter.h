#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/gl/GpuPainter.h"

namespace vessen::inline engine {

/// Makes the pictures of the world: ground shadows, then the renderers and the sky.
class WorldPainter {
public:
    WorldPainter();

    RenderStats Render(const View& view, const RenderTexture& target);
    /// Into the target's two layers: in one pass, culled once for both, or one eye after the other.
    RenderStats RenderEyes(std::span<const View, 2> eyes, const RenderTexture& target, bool onePass);
    void ConvertToEquirect(Texture& cube, const RenderTexture& target);
    GpuPainter& Gpu() { return painter; }

private:
    /// One view, or in one pass the two eyes of a pair.
    RenderStats Draw(std::span<const View> views, const RenderTexture& target, int layer);
    /// Draws a soft spot for each caster into a map of the ground around the eye, and answers the map's area.
    Vector4 PaintGroundShadows(const Vector3& eye, RenderStats& stats);

    GpuPainter painter;
    DrawList list;
    Mesh square, skyShell;
    Material defaultSky, shadowSpot, equirect;
    RenderTexture groundShadows;
    std::vector<DrawItem> spots;
    /// Since the last picture, whose sweep frees the GPU's copies of what the scene held.
    bool sceneGone = false;
    Subscription sceneUnloads;
};

}
