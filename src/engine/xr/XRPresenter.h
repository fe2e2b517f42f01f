#pragma once

#include "engine/render/Camera.h"
#include "engine/xr/XRLoader.h"

namespace vessen::inline engine {

/// Draws the main camera into a headset's eyes, and mirrors one of them in the window, for as long as it lives.
class XRPresenter {
public:
    explicit XRPresenter(XRLoader& loader);
    XRPresenter(const XRPresenter&) = delete;
    ~XRPresenter();

    /// `view` is the camera's, which stands where the head was in the last fixed step: `steppedHead` in tracking space.
    static View EyeView(View view, const TrackedPose& steppedHead, const TrackedPose& newestHead, const XRView& eye);

private:
    void Present(Ref<Camera> camera);
    void Draw(Ref<Camera> camera, const XRFrame& frame);

    XRLoader& loader;
    /// Both eyes, resolved into the runtime's image.
    RenderTexture eyes;
    /// The window's own picture while the headset wants none.
    RenderTexture screen;
};

}
