/*
 * Turns failed OpenXR results into Errors, and converts poses between the runtime's axes and the
 * engine's by mirroring Z. Locate builds on both to update a pose.
 */
#include "engine/xr/openxr/OpenXRCalls.h"

#include "engine/system/Error.h"

#include <openxr/openxr_reflection.h>

namespace vessen::inline engine {
namespace {

std::string NameOf(XrResult result) {
#define VESSEN_NAME_CASE(name, value)                                                                                  \
    case name:                                                                                                         \
        return #name;
    switch (result) { XR_LIST_ENUM_XrResult(VESSEN_NAME_CASE) }
#undef VESSEN_NAME_CASE
    return std::to_string(result);
}

}

XrResult openxr::Check(XrResult result, std::string_view what) {
    // Only negative codes count as failed. Qualified successes, such as XR_SESSION_NOT_FOCUSED, go
    // back to the caller.
    if (XR_FAILED(result))
        throw Error("OpenXR could not {} ({}).", what, NameOf(result));
    return result;
}

TrackedPose openxr::ToEngine(const XrPosef& pose) {
    const auto& [turn, place] = pose;
    // Mirroring Z also reverses turns about X and Y, but not those about Z. The position (1, 2,
    // -3) becomes (1, 2, 3), and the quaternion's x and y change sign.
    return {{place.x, place.y, -place.z}, Quaternion(turn.w, -turn.x, -turn.y, turn.z)};
}

XrPosef openxr::ToRuntime(const TrackedPose& pose) {
    const auto& [place, turn] = pose;
    // The same mirroring undoes itself; only the order differs, as XrQuaternionf keeps w last.
    return {{-turn.x, -turn.y, turn.z, turn.w}, {place.x, place.y, -place.z}};
}

bool openxr::Locate(XrSpace space, XrSpace base, XrTime time, TrackedPose& pose) {
    if (time <= 0)
        return false;
    XrSpaceLocation location{XR_TYPE_SPACE_LOCATION};
    Check(xrLocateSpace(space, base, time, &location), "locate a device");
    const TrackedPose found = ToEngine(location.pose);
    const bool placed = location.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT;
    const bool turned = location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT;
    pose = {placed ? found.Position : pose.Position, turned ? found.Rotation : pose.Rotation};
    return placed && turned;
}

}
