/*
 * Installs itself as the graphics presenter while it lives: each frame is begun with the loader,
 * drawn for both eyes or for the window alone, and ended. EyeView moves the camera from the head
 * pose of the last fixed step to the newest one, so the picture follows the head between steps.
 */
#include "engine/xr/XRPresenter.h"

#include "engine/input/Devices.h"
#include "engine/reflect/Guard.h"
#include "engine/render/Graphics.h"

namespace vessen::inline engine {

XRPresenter::XRPresenter(XRLoader& loader) : loader(loader) {
    eyes.Layers = 2;
    Graphics::SetPresenter([this](Ref<Camera> camera) { Present(camera); });
    Service<AppWindow>().SetMirroring(true);
}

XRPresenter::~XRPresenter() {
    // The callback captured `this`, so it must not outlive the presenter.
    Graphics::SetPresenter({});
    Service<AppWindow>().SetMirroring(false);
}

View XRPresenter::EyeView(View view, const TrackedPose& steppedHead, const TrackedPose& newestHead, const XRView& eye) {
    // Takes the head's own turn out of the camera's, which leaves how tracking space is turned in
    // the world. About one axis, a camera at 120° with the head at 30° leaves 90°.
    const Quaternion trackingToWorld = view.Rotation * Inverse(Normalized(steppedHead.Rotation));
    const Vector3 eyePosition = newestHead.Position + newestHead.Rotation * eye.FromHead.Position;
    view.Position += trackingToWorld * (eyePosition - steppedHead.Position);
    view.Rotation = trackingToWorld * newestHead.Rotation * eye.FromHead.Rotation;
    view.Orthographic = false;
    view.Left = eye.Tangents.Left;
    view.Right = eye.Tangents.Right;
    view.Bottom = eye.Tangents.Down;
    view.Top = eye.Tangents.Up;
    return view;
}

void XRPresenter::Present(Ref<Camera> camera) {
    const XRFrame frame = loader.BeginFrame();
    Guard(nullptr, "DrawEyes", [&] { Draw(camera, frame); });
    loader.EndFrame();
}

void XRPresenter::Draw(Ref<Camera> camera, const XRFrame& frame) {
    const Vector2 size = Graphics::ScreenSize();
    const View view = camera ? camera->GetView(size.x / size.y) : View{.CullingMask = {}, .Background = Color::Black};
    // Without a head device the newest pose stands in for the stepped one, so only the eye's
    // offset from the head moves the camera.
    TrackedPose stepped = frame.Head;
    if (const auto* head = dynamic_cast<const TrackedDevice*>(loader.Device(XRNode::Head)))
        stepped = {head->DevicePosition.ReadValue(), head->DeviceRotation.ReadValue()};

    if (frame.Views.empty()) {
        screen.Resize(size.x, size.y);
        Graphics::Render(view, screen);
        Graphics::ShowInWindow(screen);
        return;
    }
    const XRView& left = frame.Views.front();
    // The left view's size and texture serve both layers, and a frame with any views must have
    // two.
    eyes.Resize(left.Width, left.Height);
    eyes.Native = left.ColorTexture;
    Graphics::RenderEyes(
        {{EyeView(view, stepped, frame.Head, left), EyeView(view, stepped, frame.Head, frame.Views[1])}}, eyes);
    // The runtime's image already holds the picture.
    Graphics::ShowInWindow(eyes, 0);
}

}
