#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Image.h"

namespace vessen::inline engine {

/// The work that was really given to the GPU.
struct RenderStats {
    int DrawCalls = 0;
    /// Changes of shader.
    int Passes = 0;
    /// One that triangles share counts for each of them.
    int64_t Vertices = 0;
    int64_t Triangles = 0;

    RenderStats& operator+=(const RenderStats& more);
};

namespace Phase {
inline constexpr std::string_view PumpWindow = "PumpWindow";
inline constexpr std::string_view DrawFrame = "DrawFrame";
}

/// The GPU. Unless the display mode is None, the engine starts with an OpenGL context or throws.
namespace Graphics {

bool IsAvailable();

/// These throw without a GPU.
RenderStats Render(const View& view, RenderTexture& target);
/// Whether RenderEyes can draw both eyes at once, culled once for both.
bool DrawsEyesInOnePass();
/// The left eye into the target's first layer and the right into its second: in one pass where the GPU can and it
/// is wanted, else one after the other. The target has two layers.
RenderStats RenderEyes(std::span<const View, 2> eyes, RenderTexture& target, bool onePass = true);
/// All six faces of a cube, along the world's axes.
void RenderCube(View view, RenderTexture& cube);
/// Unrolls a cube: longitude across, latitude up.
void ConvertToEquirect(Texture& cube, RenderTexture& target);
Image Read(RenderTexture& target, int layer = 0);
/// Render and Read, through a target of its own.
Image Capture(const View& view, int width, int height, RenderStats* stats = nullptr);

/// Fills the window with the middle of the picture, or of one of its layers. Does nothing without a window.
void ShowInWindow(RenderTexture& source, int layer = 0);

/// A headset takes over the screen: each frame this is called in place of drawing the main camera, which may be empty.
/// It renders its eyes and shows one in the window. An empty function gives the screen back.
void SetPresenter(std::function<void(Ref<Camera> main)> presenter);
/// Off screen, frames are not drawn unless this is set: pictures are made only when asked for.
void SetDrawsEveryFrame(bool value);
/// The window's, or 1280 × 720 without one.
glm::ivec2 ScreenSize();
/// Of all the pictures of the last frame that was drawn.
RenderStats FrameStats();

}

}
