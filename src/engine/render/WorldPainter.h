#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/gl/GpuPainter.h"

namespace vessen::inline engine {

/// Makes the pictures of the world: ground shadows, then the renderers and the sky.
class WorldPainter {
public:
    WorldPainter();

    RenderStats Render(const View& view, const RenderTexture& target);
    void ConvertToEquirect(Texture& cube, const RenderTexture& target);
    GpuPainter& Gpu() { return painter; }

private:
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
