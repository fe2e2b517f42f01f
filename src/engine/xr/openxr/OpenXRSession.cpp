/*
 * Drives the session by the runtime's events and takes each frame through waiting, beginning and
 * ending. PollEvents passes state changes to Enter, which begins or ends the session and so
 * decides whether BeginFrame does anything. The stage field records how far the current frame has
 * come, which lets WaitFrame, BeginFrame and EndFrame supply a step the caller left out. Eyes are
 * acquired in BeginFrame and released in EndFrame, and both finish by making the game's graphics
 * context current.
 */
#include "engine/xr/openxr/OpenXRSession.h"

#include "engine/system/Error.h"

namespace vessen::inline engine {

using namespace openxr;

// Runs as a member initializer, so it may use only Instance and context, which are declared before
// the handle.
Owned<XrSession> OpenXRSession::Open() const {
    return Create(xrCreateSession, Instance.Handle(),
                  {XR_TYPE_SESSION_CREATE_INFO, context.Binding(), 0, Instance.System()}, "open a session");
}

void OpenXRSession::PollEvents() {
    while (true) {
        // Made anew on each pass, because the runtime overwrites the type with that of the event,
        // and the next poll needs the buffer type again.
        XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
        if (Check(xrPollEvent(Instance.Handle(), &event), "report events") == XR_EVENT_UNAVAILABLE)
            return;
        if (event.type == XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING)
            throw Error("The OpenXR runtime is shutting down.");
        if (event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED)
            Enter(reinterpret_cast<XrEventDataSessionStateChanged&>(event).state);
        else if (event.type == XR_TYPE_EVENT_DATA_DISPLAY_REFRESH_RATE_CHANGED_FB)
            Rate.OnChanged(reinterpret_cast<XrEventDataDisplayRefreshRateChangedFB&>(event));
        else if (event.type == XR_TYPE_EVENT_DATA_INTERACTION_PROFILE_CHANGED)
            Controllers.RefreshProfiles();
        else if (event.type == XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING)
            Spaces.OnRuntimeRecentered(
                reinterpret_cast<XrEventDataReferenceSpaceChangePending&>(event).referenceSpaceType);
    }
}

void OpenXRSession::Enter(XrSessionState next) {
    state = next;
    if (state == XR_SESSION_STATE_READY) {
        const XrSessionBeginInfo begin{XR_TYPE_SESSION_BEGIN_INFO, nullptr, OpenXREyes::Stereo};
        Check(xrBeginSession(handle.get(), &begin), "begin the session");
        running = true;
    } else if (state == XR_SESSION_STATE_FOCUSED) {
        // Not every runtime announces the controllers that were there from the start.
        Controllers.RefreshProfiles();
    } else if (state == XR_SESSION_STATE_STOPPING) {
        // A frame still open has to be ended while the session runs and its display time is known,
        // so this comes before the time is cleared and the session ended.
        EndFrame();
        running = false;
        frame.predictedDisplayTime = 0;
        Check(xrEndSession(handle.get()), "end the session");
    } else if (state == XR_SESSION_STATE_EXITING) {
        throw Error("The OpenXR runtime ended the session.");
    } else if (state == XR_SESSION_STATE_LOSS_PENDING) {
        throw Error("The OpenXR runtime lost the headset.");
    }
}

void OpenXRSession::WaitFrame() {
    // A second wait would block for ever on a frame that was never begun.
    EndFrame();
    const XrFrameWaitInfo wait{XR_TYPE_FRAME_WAIT_INFO};
    Check(xrWaitFrame(handle.get(), &wait, &frame), "wait for a frame");
    stage = FrameStage::Waited;
    Rate.OnPeriod(frame.predictedDisplayPeriod);
}

void OpenXRSession::Begin() {
    const XrFrameBeginInfo begin{XR_TYPE_FRAME_BEGIN_INFO};
    Check(xrBeginFrame(handle.get(), &begin), "begin a frame");
    stage = FrameStage::Begun;
}

XRFrame OpenXRSession::BeginFrame() {
    if (!running)
        return {};
    // A frame waited for earlier is used as it is. One that was begun but not ended is closed by
    // WaitFrame before a new one starts.
    if (stage != FrameStage::Waited)
        WaitFrame();
    Begin();
    Spaces.LocateHead(DisplayTime(), head);
    XRFrame wanted{head};
    // When the runtime wants nothing drawn, no image is taken; the frame still has to be ended,
    // then without a layer.
    if (frame.shouldRender)
        wanted.Views = Eyes.Acquire(Spaces.Tracking(), DisplayTime(), head);
    context.MakeCurrent();
    return wanted;
}

void OpenXRSession::EndFrame() {
    if (stage == FrameStage::Ended)
        return;
    // OpenXR accepts an end only for a frame that was begun, so one that was only waited for is
    // begun here and shown empty.
    if (stage == FrameStage::Waited)
        Begin();
    // Set before the calls that may throw, so that the same frame is not ended twice.
    stage = FrameStage::Ended;
    // The image must be back with the runtime before the layer that shows it is submitted.
    const XrCompositionLayerBaseHeader* layer = Eyes.Release();
    const XrFrameEndInfo end{.type = XR_TYPE_FRAME_END_INFO,
                             .displayTime = DisplayTime(),
                             .environmentBlendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE,
                             .layerCount = layer ? 1u : 0u,
                             .layers = layer ? &layer : nullptr};
    // A frame that is refused for a passing reason is only dropped.
    if (const XrResult result = xrEndFrame(handle.get(), &end);
        result != XR_ERROR_TIME_INVALID && result != XR_ERROR_POSE_INVALID)
        Check(result, "show a frame");
    context.MakeCurrent();
}

bool OpenXRSession::TrySetColorSpace(XRColorSpace space) {
    // Indexed by the number of the XRColorSpace, so the order must follow that enum: 0 is
    // unmanaged, 1 is Rec. 709 and 2 is Rec. 2020.
    constexpr std::array Spaces{XR_COLOR_SPACE_UNMANAGED_FB, XR_COLOR_SPACE_REC709_FB, XR_COLOR_SPACE_REC2020_FB};
    const auto set = VESSEN_XR_FUNCTION(Instance, XR_FB_COLOR_SPACE_EXTENSION_NAME, xrSetColorSpaceFB);
    return set && XR_SUCCEEDED(set(handle.get(), Spaces.at(static_cast<size_t>(space))));
}

}
