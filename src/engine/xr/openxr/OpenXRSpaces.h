#pragma once

#include "engine/xr/XRLoader.h"
#include "engine/xr/openxr/OpenXRCalls.h"

namespace vessen::inline engine {

/// Tracking space, and the head in it. The floor origin is the runtime's stage, the device origin its local space.
class OpenXRSpaces {
public:
    /// Starts from the floor where the runtime knows it.
    explicit OpenXRSpaces(XrSession session);

    XrSpace Tracking() const { return tracking.get(); }
    bool LocateHead(XrTime time, TrackedPose& pose) const { return openxr::Locate(head.get(), Tracking(), time, pose); }

    TrackingOriginModeFlags Origin() const { return origin; }
    bool TrySetOrigin(TrackingOriginModeFlags mode);
    bool TryRecenter(XrTime time);
    /// The player re-centred through the runtime, which replaces any re-centring of ours.
    void OnRuntimeRecentered(XrReferenceSpaceType type);

private:
    XrReferenceSpaceType OriginType() const;
    openxr::Owned<XrSpace> MakeSpace(XrReferenceSpaceType type, const TrackedPose& offset = {}) const;

    XrSession session;
    TrackingOriginModeFlags origin = TrackingOriginModeFlags::Device;
    openxr::Owned<XrSpace> head, tracking;
};

}
