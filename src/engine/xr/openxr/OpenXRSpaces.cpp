/*
 * Keeps two runtime spaces, one fixed to the head and one for tracking, and locates the first in
 * the second. Changing the origin or re-centring replaces the tracking space, so callers should
 * ask for Tracking() afresh and not hold on to an old handle.
 */
#include "engine/xr/openxr/OpenXRSpaces.h"

namespace vessen::inline engine {

using namespace openxr;

OpenXRSpaces::OpenXRSpaces(XrSession session) : session(session), head(MakeSpace(XR_REFERENCE_SPACE_TYPE_VIEW)) {
    if (!TrySetOrigin(TrackingOriginModeFlags::Floor))
        TrySetOrigin(TrackingOriginModeFlags::Device);
}

bool OpenXRSpaces::TrySetOrigin(TrackingOriginModeFlags mode) {
    const auto offered = Enumerate("list its spaces", XR_REFERENCE_SPACE_TYPE_VIEW,
                                   [&](auto... list) { return xrEnumerateReferenceSpaces(session, list...); });
    const bool hasFloor = std::ranges::count(offered, XR_REFERENCE_SPACE_TYPE_STAGE) > 0;
    // Only exactly Floor or exactly Device is accepted, and Floor needs a stage.
    if (mode != TrackingOriginModeFlags::Device && !(mode == TrackingOriginModeFlags::Floor && hasFloor))
        return false;
    origin = mode;
    tracking = MakeSpace(OriginType());
    return true;
}

bool OpenXRSpaces::TryRecenter(XrTime time) {
    TrackedPose pose;
    // Measured in a fresh space without an offset, because the new offset counts from the
    // runtime's own origin; measuring in the current tracking space would lose the earlier
    // re-centring.
    if (!Locate(head.get(), MakeSpace(OriginType()).get(), time, pose))
        return false;
    if (origin == TrackingOriginModeFlags::Floor)
        pose.Position.y = 0.0f;
    // Only the turn about the vertical is kept, so the space stays level when the player looks up
    // or down. On the floor origin, a head at (1, 1.7, 2) puts the new origin at (1, 0, 2), and
    // the head then reads (0, 1.7, 0).
    tracking = MakeSpace(OriginType(), {pose.Position, Euler(0.0f, EulerAngles(pose.Rotation).y, 0.0f)});
    return true;
}

void OpenXRSpaces::OnRuntimeRecentered(XrReferenceSpaceType type) {
    if (type == OriginType())
        tracking = MakeSpace(type);
}

XrReferenceSpaceType OpenXRSpaces::OriginType() const {
    return origin == TrackingOriginModeFlags::Floor ? XR_REFERENCE_SPACE_TYPE_STAGE : XR_REFERENCE_SPACE_TYPE_LOCAL;
}

Owned<XrSpace> OpenXRSpaces::MakeSpace(XrReferenceSpaceType type, const TrackedPose& offset) const {
    return Create(xrCreateReferenceSpace, session,
                  {XR_TYPE_REFERENCE_SPACE_CREATE_INFO, nullptr, type, ToRuntime(offset)}, "make a space");
}

}
