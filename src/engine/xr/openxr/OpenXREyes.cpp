/*
 * Creates one two-layer swapchain when constructed, then lends its images out frame by frame.
 * Acquire locates the eyes, takes an image and fills two parallel arrays: views, which tells the
 * caller what to draw, and projections, which tells the runtime how to show it. Release gives the
 * image back and answers a layer that points into this object, so the object must stay in place
 * until that layer is submitted. The acquired flag joins the two calls: Release does its work only
 * after an Acquire that took an image. Foveation is set on the swapchain itself, apart from the
 * frames.
 */
#include "engine/xr/openxr/OpenXREyes.h"

#include "engine/xr/openxr/OpenXRContext.h"

namespace vessen::inline engine {

using namespace openxr;

OpenXREyes::OpenXREyes(const OpenXRInstance& instance, XrSession session) : instance(instance), session(session) {
    const auto sizes =
        Enumerate("describe the eyes", XrViewConfigurationView{XR_TYPE_VIEW_CONFIGURATION_VIEW}, [&](auto... list) {
            return xrEnumerateViewConfigurationViews(instance.Handle(), instance.System(), Stereo, list...);
        });
    MakeSwapchain(sizes, OpenXRContext::ChooseFormat(session));
    if (instance.Has(XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME))
        foveation.emplace();
}

void OpenXREyes::MakeSwapchain(std::span<const XrViewConfigurationView> sizes, int64_t format) {
    uint32_t width = 0, height = 0;
    // The layers of an array texture share one size, so each dimension takes the larger value:
    // eyes of 1440x1600 and 1500x1580 give 1500x1600. At least Count entries must be there.
    for (const XrViewConfigurationView& eye : sizes.first(Count)) {
        width = std::max(width, eye.recommendedImageRectWidth);
        height = std::max(height, eye.recommendedImageRectHeight);
    }
    const XrSwapchainCreateInfo create{.type = XR_TYPE_SWAPCHAIN_CREATE_INFO,
                                       .usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT |
                                                     XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT,
                                       .format = format,
                                       .sampleCount = 1,
                                       .width = width,
                                       .height = height,
                                       .faceCount = 1,
                                       .arraySize = Count,
                                       .mipCount = 1};
    swapchain.Handle = Create(xrCreateSwapchain, session, create, "make the eyes' pictures");
    swapchain.Textures = OpenXRContext::TexturesOf(swapchain.Handle.get());
    for (uint32_t eye = 0; eye < Count; ++eye) {
        views[eye].Width = static_cast<int>(width);
        views[eye].Height = static_cast<int>(height);
        // The last value picks the eye's layer in the shared images. These parts stay fixed;
        // Acquire fills in pose and field of view.
        projections[eye] = {.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW,
                            .subImage = {swapchain.Handle.get(), {{0, 0}, {views[eye].Width, views[eye].Height}}, eye}};
    }
}

uint32_t OpenXREyes::Swapchain::AcquireTexture() const {
    const XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
    const XrSwapchainImageWaitInfo wait{.type = XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO, .timeout = XR_INFINITE_DURATION};
    uint32_t index = 0;
    Check(xrAcquireSwapchainImage(Handle.get(), &acquire, &index), "lend a picture");
    // Acquiring only names an image, which the runtime may still be reading; drawing must await
    // this. An expired wait is a success code in OpenXR, so Check lets it through and the loop
    // asks again.
    while (Check(xrWaitSwapchainImage(Handle.get(), &wait), "wait for a picture") == XR_TIMEOUT_EXPIRED) {
    }
    return Textures.at(index);
}

std::span<const XRView> OpenXREyes::Acquire(XrSpace tracking, XrTime time, const TrackedPose& head) {
    const XrViewLocateInfo where{XR_TYPE_VIEW_LOCATE_INFO, nullptr, Stereo, time, tracking};
    XrViewState state{XR_TYPE_VIEW_STATE};
    XrView located[Count] = {{XR_TYPE_VIEW}, {XR_TYPE_VIEW}};
    uint32_t count = 0;
    Check(xrLocateViews(session, &where, &state, Count, &count, located), "locate the eyes");
    // Leaving before an image is taken keeps acquired false, so Release has nothing to hand back.
    if (!(state.viewStateFlags & XR_VIEW_STATE_ORIENTATION_VALID_BIT))
        return {};

    const Quaternion toHead = Inverse(head.Rotation);
    const uint32_t texture = swapchain.AcquireTexture();
    for (uint32_t eye = 0; eye < Count; ++eye) {
        TrackedPose pose = ToEngine(located[eye].pose);
        // The eye's offset from the head is remembered for times when only the orientation is
        // known. With an unturned head at x = 1 and a stored offset of -0.03, the eye is then
        // placed at x = 0.97.
        if (state.viewStateFlags & XR_VIEW_STATE_POSITION_VALID_BIT)
            views[eye].FromHead.Position = toHead * (pose.Position - head.Position);
        else
            pose.Position = head.Position + head.Rotation * views[eye].FromHead.Position;
        views[eye].FromHead.Rotation = toHead * pose.Rotation;

        const XrFovf& fov = located[eye].fov;
        views[eye].Tangents = {std::tan(fov.angleLeft), std::tan(fov.angleRight), std::tan(fov.angleDown),
                               std::tan(fov.angleUp)};
        views[eye].ColorTexture = texture;
        // This pose is in the tracking space, unlike FromHead, and must match the space given to
        // the layer below.
        projections[eye].pose = ToRuntime(pose);
        projections[eye].fov = fov;
    }
    layer.space = tracking;
    layer.viewCount = Count;
    layer.views = projections.data();
    acquired = true;
    return views;
}

const XrCompositionLayerBaseHeader* OpenXREyes::Release() {
    // Clearing the flag here makes a second Release answer null instead of returning an image that
    // is not held.
    if (!std::exchange(acquired, false))
        return nullptr;
    const XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
    Check(xrReleaseSwapchainImage(swapchain.Handle.get(), &release), "take a picture back");
    return reinterpret_cast<const XrCompositionLayerBaseHeader*>(&layer);
}

bool OpenXREyes::TrySetFoveationLevel(FoveationLevel level) {
    const auto create = VESSEN_XR_FUNCTION(instance, XR_FB_FOVEATION_EXTENSION_NAME, xrCreateFoveationProfileFB);
    const auto destroy = VESSEN_XR_FUNCTION(instance, XR_FB_FOVEATION_EXTENSION_NAME, xrDestroyFoveationProfileFB);
    const auto update = VESSEN_XR_FUNCTION(instance, XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME, xrUpdateSwapchainFB);
    XrFoveationLevelProfileCreateInfoFB strength{.type = XR_TYPE_FOVEATION_LEVEL_PROFILE_CREATE_INFO_FB,
                                                 .level = static_cast<XrFoveationLevelFB>(level)};
    const XrFoveationProfileCreateInfoFB profile{XR_TYPE_FOVEATION_PROFILE_CREATE_INFO_FB, &strength};
    XrSwapchainStateFoveationFB state{XR_TYPE_SWAPCHAIN_STATE_FOVEATION_FB};
    // The profile is created last, after the other conditions have passed, so returning here
    // leaves none to destroy.
    if (!foveation || !create || !destroy || !update || XR_FAILED(create(session, &profile, &state.profile)))
        return false;

    const bool set =
        XR_SUCCEEDED(update(swapchain.Handle.get(), reinterpret_cast<XrSwapchainStateBaseHeaderFB*>(&state)));
    destroy(state.profile);
    // The level changes only on success, so Foveation() goes on reporting the last one that was
    // accepted.
    if (set)
        foveation->Level = level;
    return set;
}

}
