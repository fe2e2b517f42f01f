#include "engine/xr/XRPresenter.h"

#include "engine/input/Devices.h"
#include "engine/reflect/Guard.h"
#include "engine/render/Graphics.h"

namespace vessen::inline engine {

XRPresenter::XRPresenter(XRLoader& loader) : loader(loader) {
    Graphics::SetPresenter([this](Ref<Camera> camera) { Present(camera); });
    Service<AppWindow>().SetMirroring(true);
}

XRPresenter::~XRPresenter() {
    Graphics::SetPresenter({});
    Service<AppWindow>().SetMirroring(false);
}

View XRPresenter::EyeView(View view, const TrackedPose& steppedHead, const TrackedPose& newestHead, const XRView& eye) {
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
    const Vector2 screen = Graphics::ScreenSize();
    const View view =
        camera ? camera->GetView(screen.x / screen.y) : View{.CullingMask = {}, .Background = Color::Black};
    TrackedPose stepped = frame.Head;
    if (const auto* head = dynamic_cast<const TrackedDevice*>(loader.Device(XRNode::Head)))
        stepped = {head->DevicePosition.ReadValue(), head->DeviceRotation.ReadValue()};

    for (const XRView& eye : frame.Views) {
        target.Resize(eye.Width, eye.Height);
        target.Native = eye.ColorTexture;
        Graphics::Render(EyeView(view, stepped, frame.Head, eye), target);
    }
    if (frame.Views.empty()) {
        target.Native = 0;
        target.Resize(Graphics::ScreenSize().x, Graphics::ScreenSize().y);
        Graphics::Render(view, target);
    }
    Graphics::ShowInWindow(target);
}

}
