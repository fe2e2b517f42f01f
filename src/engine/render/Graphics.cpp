/*
 * Owns the one GPU painter and draws each frame as a step of the engine's loop. At start,
 * OpenDisplay opens a window or an offscreen context as the display mode asks, makes the painter
 * and adds the steps. DrawFrame renders the cameras that have a texture to fill, then hands the
 * main camera to the presenter or draws it to the screen. Render and RenderEyes add their work to
 * the running counts, which become the last frame's once the frame is complete.
 */
#include "engine/render/Graphics.h"

#include "engine/render/AppWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldPainter.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/system/Engine.h"

namespace vessen::inline engine {

namespace {

/// What is on the GPU ends with the context, so nothing here frees it one by one.
struct GraphicsState {
    // Stays empty in window mode, where the window is opened instead.
    std::optional<OffscreenContext> Context;
    // Empty when the display mode is None; RequireGpu, IsAvailable and DrawFrame all go by this.
    std::optional<WorldPainter> World;
    RenderTexture Screen;
    std::function<void(Ref<Camera>)> Presenter;
    // Kept apart so that FrameStats reports a finished frame even while the next one is being
    // counted.
    RenderStats Running, LastFrame;
    bool DrawsEveryFrame = false;
};

WorldPainter& RequireGpu() {
    std::optional<WorldPainter>& world = Service<GraphicsState>().World;
    if (!world)
        throw Error("Nothing can be drawn: the engine was started without a display.");
    return *world;
}

// The casts come before the division: 1280 / 720 in integers would be 1, not about 1.78.
float AspectOf(const Texture& target) {
    return static_cast<float>(target.Width()) / static_cast<float>(target.Height());
}

void DrawToScreen(Ref<Camera> camera, RenderTexture& screen) {
    // Has to come before the view is made, as AspectOf reads the size that is set here.
    screen.Resize(Graphics::ScreenSize().x, Graphics::ScreenSize().y);
    // Without a main camera the screen is still rendered, with an empty culling mask and a black
    // background.
    Graphics::Render(camera ? camera->GetView(AspectOf(screen)) : View{.CullingMask = {}, .Background = Color::Black},
                     screen);
    Graphics::ShowInWindow(screen);
}

void DrawFrame() {
    GraphicsState& state = Service<GraphicsState>();
    AppWindow& window = Service<AppWindow>();
    // Off screen this returns unless frames were asked for, and LastFrame then keeps the counts of
    // the last one drawn.
    if (!state.World || !(window.IsOpen() || state.DrawsEveryFrame))
        return;

    state.Running = {};
    // Camera textures are filled before the main picture, so that it can show what they hold in
    // this frame.
    for (const Ref<Camera>& camera : Camera::All())
        if (RenderTexture* target = camera->TargetTexture.Get())
            Graphics::Render(camera->GetView(AspectOf(*target)), *target);
    // A copy, since a headset that is lost gives the screen back from inside the call.
    if (const auto presenter = state.Presenter)
        presenter(Camera::Main());
    else
        DrawToScreen(Camera::Main(), state.Screen);
    state.LastFrame = state.Running;
    window.Swap();
    Service<RenderWorld>().SendVisibilityNotices();
}

}

VESSEN_START_HOOK(OpenDisplay, StartRank::Platform) {
    AppWindow& window = Service<AppWindow>();
    GraphicsState& state = Service<GraphicsState>();
    const DisplayMode display = engine.Config().Display;
    if (display == DisplayMode::Window)
        window.Open(engine.Config().Title, {engine.Config().WindowWidth, engine.Config().WindowHeight});
    else if (display == DisplayMode::Offscreen)
        state.Context.emplace();
    // Comes after the window or the context, since OpenGL calls need a current one.
    if (display != DisplayMode::None)
        state.World.emplace();
    // Both steps are added in every display mode, and without a painter DrawFrame returns at once.
    // The lambda holds a reference, so the window service has to outlive the loop.
    engine.Loop().Prepend(Stage::EarlyUpdate, Phase::PumpWindow, [&window] { window.Pump(); });
    engine.Loop().Append(Stage::Render, Phase::DrawFrame, DrawFrame);
}

bool Graphics::IsAvailable() {
    return Service<GraphicsState>().World.has_value();
}

RenderStats& RenderStats::operator+=(const RenderStats& more) {
    DrawCalls += more.DrawCalls;
    Passes += more.Passes;
    Vertices += more.Vertices;
    Triangles += more.Triangles;
    return *this;
}

RenderStats Graphics::Render(const View& view, RenderTexture& target) {
    const RenderStats stats = RequireGpu().Render(view, target);
    Service<GraphicsState>().Running += stats;
    return stats;
}

bool Graphics::DrawsEyesInOnePass() {
    return RequireGpu().Gpu().Stereo() != OnePass::None;
}

RenderStats Graphics::RenderEyes(std::span<const View, 2> eyes, RenderTexture& target, bool onePass) {
    if (target.Layers != 2)
        throw Error("[{}] has {} layers, not one for each eye.", target.ToString(), target.Layers);
    // A wish for one pass on a GPU that has none falls back to two passes instead of failing.
    const RenderStats stats = RequireGpu().RenderEyes(eyes, target, onePass && DrawsEyesInOnePass());
    Service<GraphicsState>().Running += stats;
    return stats;
}

// The view is a copy, so the caller's stays as it was. Its edges and rotation are replaced for the
// faces, while its position is kept.
void Graphics::RenderCube(View view, RenderTexture& cube) {
    if (!cube.IsCube || cube.Width() != cube.Height())
        throw Error("[{}] is not a cube with square faces.", cube.ToString());
    RenderTexture picture(cube.Width(), cube.Height());
    // Edges of 1 to each side at distance 1 open the view by 45 degrees each way, so six square
    // pictures of 90 degrees close the cube without gap or overlap.
    view.Left = view.Bottom = -1.0f;
    view.Right = view.Top = 1.0f;
    view.Orthographic = false;
    for (int face = 0; face < Texture::CubeFaces; ++face) {
        // The face's centre gives the way forward and the middle of one edge the way up, which
        // keeps the picture's rows in line with the face's.
        view.Rotation =
            LookRotation(Texture::CubeDirection(face, 0.5f, 0.5f), Texture::CubeDirection(face, 0.5f, 0.0f));
        Render(view, picture);
        // One picture serves all six faces, so each has to be copied out before the next is drawn
        // over it.
        RequireGpu().Gpu().Textures().CopyToCubeFace(picture, cube, face);
    }
}

void Graphics::ConvertToEquirect(Texture& cube, RenderTexture& target) {
    RequireGpu().ConvertToEquirect(cube, target);
}

Image Graphics::Read(RenderTexture& target, int layer) {
    return RequireGpu().Gpu().Textures().Read(target, layer);
}

// The work also enters the running counts, since it goes through Render.
Image Graphics::Capture(const View& view, int width, int height, RenderStats* stats) {
    RenderTexture target(width, height);
    const RenderStats counted = Render(view, target);
    if (stats)
        *stats = counted;
    return Read(target);
}

void Graphics::ShowInWindow(RenderTexture& source, int layer) {
    if (Service<AppWindow>().IsOpen())
        RequireGpu().Gpu().Textures().CopyToWindow(source, layer, ScreenSize());
}

void Graphics::SetPresenter(std::function<void(Ref<Camera>)> presenter) {
    Service<GraphicsState>().Presenter = std::move(presenter);
}

void Graphics::SetDrawsEveryFrame(bool value) {
    Service<GraphicsState>().DrawsEveryFrame = value;
}

glm::ivec2 Graphics::ScreenSize() {
    return Service<AppWindow>().Size();
}

RenderStats Graphics::FrameStats() {
    return Service<GraphicsState>().LastFrame;
}

}
