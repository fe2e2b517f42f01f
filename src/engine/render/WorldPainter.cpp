/*
 * Turns views into a picture: collects what they see, paints a map of ground shadows from above,
 * adds the sky and hands everything to the GPU painter. Render and RenderEyes both go through
 * Draw. Its order matters: the shadow casters come from collecting, and the shadow map must be
 * painted before the picture that refers to it. ConvertToEquirect skips all this and paints one
 * square.
 */
#include "engine/render/WorldPainter.h"

#include "engine/render/RenderWorld.h"
#include "engine/system/Memory.h"

namespace vessen::inline engine {

namespace {

constexpr int ShadowMapPixels = 512;
constexpr float ShadowMapWidth = 20.0f;  ///< m
constexpr float ShadowSoftness = 0.05f;  ///< m beyond its caster

DrawItem WholeMesh(const Mesh& mesh, const Material& material, const Matrix4& toWorld, int queue) {
    return {.Shape = &mesh, .Range = mesh.Data().Whole(), .Surface = &material, .ToWorld = toWorld, .Queue = queue};
}

View FlatView(const Vector3& position, const Quaternion& rotation, float reach) {
    // Near is negative, so the view reaches as far behind its position as ahead.
    return {position, rotation, -reach, reach, -reach, reach, -reach, reach, true};
}

}

WorldPainter::WorldPainter() : groundShadows(ShadowMapPixels, ShadowMapPixels, PixelFormat::Hdr) {
    // Runs from -1 to 1, so scaling it by half sizes gives the full size, and unscaled it fills a
    // flat view with a reach of 1.
    square.SetData({.Positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, .Indices = {0, 1, 2, 0, 2, 3}});
    // A tetrahedron, seen from within.
    skyShell.SetData({.Positions = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}},
                      .Indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}});
    defaultSky.Shader = "Sky";
    shadowSpot.Shader = "GroundShadow";
    shadowSpot.Blend = BlendMode::Additive;
    equirect.Shader = "Equirect";
    groundShadows.Samples = 1;
    // Only leaves a mark; the next Draw acts on it.
    sceneUnloads = Scenes::OnUnloaded().Subscribe([this](const Ref<Scene>&) { sceneGone = true; });
}

RenderStats WorldPainter::Render(const View& view, const RenderTexture& target) {
    return Draw({&view, 1}, target, GpuTextures::AllLayers);
}

RenderStats WorldPainter::RenderEyes(std::span<const View, 2> eyes, const RenderTexture& target, bool onePass) {
    if (onePass)
        return Draw(eyes, target, GpuTextures::AllLayers);
    // Each eye is collected and painted on its own, ground shadows included, into its own layer.
    // The stats are the sum of both.
    RenderStats stats = Draw(eyes.subspan<0, 1>(), target, 0);
    return stats += Draw(eyes.subspan<1, 1>(), target, 1);
}

RenderStats WorldPainter::Draw(std::span<const View> views, const RenderTexture& target, int layer) {
    RenderStats stats;
    painter.Sweep();
    // As for the world's pages, not while another scene is on its way.
    if (std::exchange(sceneGone, false) && !Scenes::IsLoadComing())
        Memory::ReleaseFreed();
    list.Collect(views);

    const View& view = views.front();
    const Vector3 middle = MiddleOf(views);
    const Material* sky = Service<RenderWorld>().Sky();
    GpuPainter::Picture picture{.Frame = FrameValues::OfWorld(views),
                                .Air = sky ? &sky->Properties : nullptr,
                                .Reflection = ReflectionAt(middle),
                                .GroundShadows = &groundShadows,
                                .Stereo = views.size() > 1};
    picture.Frame.GroundShadowArea = PaintGroundShadows(middle, stats);
    // Clearing runs no shader, so the colour is made linear and faded here. The first view's
    // background counts for both eyes.
    picture.ClearColor = {Vector3(view.Background.value_or(Color::Black).ToLinear()) * picture.Frame.FadeToBlack, 1.0f};
    if (!view.Background) {
        const Matrix4 aroundEye = ComposeMatrix(middle, IdentityRotation, Vector3(1000.0f));
        list.Items().push_back(WholeMesh(skyShell, sky ? *sky : defaultSky, aroundEye, Material::SkyQueue));
    }
    painter.Paint(picture, list.Items(), target, stats, layer);
    return stats;
}

Vector4 WorldPainter::PaintGroundShadows(const Vector3& eye, RenderStats& stats) {
    // The map moves by whole pixels, or its spots would shimmer.
    constexpr float Pixel = ShadowMapWidth / ShadowMapPixels;
    // A pixel is 20 / 512 = 0.0390625 m, so an eye at x = 1 is 25.6 pixels along and the map's
    // middle snaps to 26, or 1.015625 m.
    const Vector3 middle = glm::round(eye / Pixel) * Pixel;
    const View fromAbove = FlatView(middle, Euler(90, 0, 0), ShadowMapWidth * 0.5f);
    // Reaches 10 m from the middle each way, up and down too; casters beyond that leave no spot.
    const Frustum covered(fromAbove);

    spots.clear();
    for (const Bounds& caster : list.ShadowCasters()) {
        if (!covered.Touches(caster))
            continue;
        const Vector3 reach = caster.Extents * 1.5f + ShadowSoftness;
        // Seen from above, the square's y runs along the world's z, hence reach.z. A caster 2 m
        // wide has an extent of 1 and gets a spot reaching 1 * 1.5 + 0.05 = 1.55 m from its
        // centre.
        spots.push_back(WholeMesh(square, shadowSpot,
                                  ComposeMatrix(caster.Center, fromAbove.Rotation, {reach.x, reach.z, 1}),
                                  Material::OpaqueQueue));
    }
    painter.Paint({FrameValues::Plain({&fromAbove, 1})}, spots, groundShadows, stats);
    // Middle and scale of the map: an offset of 10 m, its edge, times 1 / 20 gives 0.5.
    return {middle, 1.0f / ShadowMapWidth};
}

void WorldPainter::ConvertToEquirect(Texture& cube, const RenderTexture& target) {
    equirect.Properties.SetTexture("_Cube", cube);
    const DrawItem item = WholeMesh(square, equirect, {}, Material::OpaqueQueue);
    // Keeps this draw out of any picture's stats.
    RenderStats ignored;
    const View flat = FlatView({}, IdentityRotation, 1.0f);
    painter.Paint({FrameValues::Plain({&flat, 1})}, {&item, 1}, target, ignored);
}

}
