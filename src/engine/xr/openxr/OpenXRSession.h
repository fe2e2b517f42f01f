#pragma once

#include "engine/xr/openxr/OpenXRContext.h"
#include "engine/xr/openxr/OpenXRControllers.h"
#include "engine/xr/openxr/OpenXRDisplayRate.h"
#include "engine/xr/openxr/OpenXREyes.h"
#include "engine/xr/openxr/OpenXRSpaces.h"

namespace vessen::inline engine {

/// Everything held of a runtime, the session's states and its frames. A call that throws means the runtime is lost.
class OpenXRSession {
public:
    const OpenXRInstance Instance;

private:
    const OpenXRContext context{Instance};
    const openxr::Owned<XrSession> handle = Open();

public:
    OpenXRSpaces Spaces{handle.get()};
    OpenXREyes Eyes{Instance, handle.get()};
    OpenXRControllers Controllers{Instance, handle.get()};
    OpenXRDisplayRate Rate{Instance, handle.get()};

    OpenXRSession() { context.MakeCurrent(); }

    /// Begins and ends the session as the runtime asks. Throws when the runtime ends it, or is going away.
    void PollEvents();
    /// Between those two. Frames are for this time only.
    bool IsRunning() const { return running; }
    bool IsVisible() const { return state == XR_SESSION_STATE_VISIBLE || IsFocused(); }
    bool IsFocused() const { return state == XR_SESSION_STATE_FOCUSED; }

    /// Blocks until the next frame is due.
    void WaitFrame();
    /// Waits first, unless WaitFrame has.
    XRFrame BeginFrame();
    void EndFrame();
    /// Nanoseconds: when the frame last waited for will be seen (0 while none run), and the time between two.
    XrTime DisplayTime() const { return frame.predictedDisplayTime; }
    XrDuration DisplayPeriod() const { return frame.predictedDisplayPeriod; }

    bool TrySetColorSpace(XRColorSpace space);

private:
    enum class FrameStage { Ended, Waited, Begun };

    openxr::Owned<XrSession> Open() const;
    void Enter(XrSessionState next);
    void Begin();

    XrSessionState state = XR_SESSION_STATE_UNKNOWN;
    XrFrameState frame{XR_TYPE_FRAME_STATE};
    FrameStage stage = FrameStage::Ended;
    TrackedPose head;
    bool running = false;
};

}
