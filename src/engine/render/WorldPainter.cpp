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
    return {position, rotation, -reach, reach, -reach, reach, -reach, reach, true};
}

}

WorldPainter::WorldPainter() : groundShadows(ShadowMapPixels, ShadowMapPixels, PixelFormat::Hdr) {
    square.SetData({.Positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, .Indices = {0, 1, 2, 0, 2, 3}});
    // A tetrahedron, seen from within.
    skyShell.SetData({.Positions = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}},
                      .Indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}});
    defaultSky.Shader = "Sky";
    shadowSpot.Shader = "GroundShadow";
    shadowSpot.Blend = BlendMode::Additive;
    equirect.Shader = "Equirect";
    groundShadows.Samples = 1;
    sceneUnloads = Scenes::OnUnloaded().Subscribe([this](const Ref<Scene>&) { sceneGone = true; });
}

RenderStats WorldPainter::Render(const View& view, const RenderTexture& target) {
    RenderStats stats;
    painter.Sweep();
    if (std::exchange(sceneGone, false))
        Memory::ReleaseFreed();
    list.Collect(view);

    const Material* sky = Service<RenderWorld>().Sky();
    GpuPainter::Picture picture{.Frame = FrameValues::OfWorld(view),
                                .Air = sky ? &sky->Properties : nullptr,
                                .Reflection = ReflectionAt(view.Position),
                                .GroundShadows = &groundShadows};
    picture.Frame.GroundShadowArea = PaintGroundShadows(view.Position, stats);
    picture.ClearColor = {Vector3(view.Background.value_or(Color::Black).ToLinear()) * picture.Frame.FadeToBlack, 1.0f};
    if (!view.Background) {
        const Matrix4 aroundEye = ComposeMatrix(view.Position, IdentityRotation, Vector3(1000.0f));
        list.Items().push_back(WholeMesh(skyShell, sky ? *sky : defaultSky, aroundEye, Material::SkyQueue));
    }
    painter.Paint(picture, list.Items(), target, stats);
    return stats;
}

Vector4 WorldPainter::PaintGroundShadows(const Vector3& eye, RenderStats& stats) {
    // The map moves by whole pixels, or its spots would shimmer.
    constexpr float Pixel = ShadowMapWidth / ShadowMapPixels;
    const Vector3 middle = glm::round(eye / Pixel) * Pixel;
    const View fromAbove = FlatView(middle, Euler(90, 0, 0), ShadowMapWidth * 0.5f);
    const Frustum covered(fromAbove);

    spots.clear();
    for (const Bounds& caster : list.ShadowCasters()) {
        if (!covered.Touches(caster))
            continue;
        const Vector3 reach = caster.Extents * 1.5f + ShadowSoftness;
        spots.push_back(WholeMesh(square, shadowSpot,
                                  ComposeMatrix(caster.Center, fromAbove.Rotation, {reach.x, reach.z, 1}),
                                  Material::OpaqueQueue));
    }
    painter.Paint({FrameValues::Plain(fromAbove)}, spots, groundShadows, stats);
    return {middle, 1.0f / ShadowMapWidth};
}

void WorldPainter::ConvertToEquirect(Texture& cube, const RenderTexture& target) {
    equirect.Properties.SetTexture("_Cube", cube);
    const DrawItem item = WholeMesh(square, equirect, {}, Material::OpaqueQueue);
    RenderStats ignored;
    painter.Paint({FrameValues::Plain(FlatView({}, IdentityRotation, 1.0f))}, {&item, 1}, target, ignored);
}

}
