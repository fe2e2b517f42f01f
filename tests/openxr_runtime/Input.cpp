/*
 * Answers the OpenXR calls for actions and spaces from the controls and poses that a test puts
 * into rt. Suggested bindings are kept on the action, and ControlOf picks the one that is live for
 * the current profile and hand; button states, haptics and the right controller's pose depend on
 * it. Actions come alive after a first xrSyncActions and while the session is focused. Poses are
 * put together in stage space and then converted to the space that the caller named.
 */
#include "Calls.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <list>
#include <regex>

struct XrAction_T {
    /// The suggested controls, by the profile's path.
    std::multimap<std::string, std::string> Bindings;
};

struct XrActionSet_T {
    // A list, since handles are addresses of its elements and must survive later additions. The
    // actions go when their set is freed, and LiveHandles does not count them.
    std::list<XrAction_T> Actions;
};

struct XrSpace_T {
    XrReferenceSpaceType Type;
    XrPosef Offset;
    XrAction Action = XR_NULL_HANDLE;
    XrPath Hand = XR_NULL_PATH;
};

namespace vessen::inline tests {
namespace {

constexpr XrPosef Identity{{0, 0, 0, 1}, {}};
// Orientation and position, both valid and tracked.
constexpr XrSpaceLocationFlags Known = 0xF;

/// The controls that OpenXR defines for each kind of controller, as far as a game could want them.
const std::map<std::string, std::string> ControlsOf{
    {"khr/simple_controller", "(left|right)/input/(select|menu)/click"},
    {"htc/vive_controller", "(left|right)/input/((system|squeeze|menu|trigger)/click|trigger/value|"
                            "trackpad(/click|/touch)?)"},
    {"valve/index_controller", "(left|right)/input/((system|a|b|trigger|thumbstick)/(click|touch)|"
                               "(squeeze|trigger)/value|thumbstick|trackpad(/force|/touch)?)"},
    {"oculus/touch_controller",
     "(left/input/[xy]|right/input/[ab])/(click|touch)|left/input/menu/click|"
     "(left|right)/input/((squeeze|trigger)/value|trigger/touch|thumbstick(/click|/touch)?)"}};

// A path is an index into this list, and the entry at 0 keeps XR_NULL_PATH from standing for a
// real one.
std::vector<std::string> paths{""};

XrPath ToPath(const std::string& text) {
    if (!std::ranges::count(paths, text))
        paths.push_back(text);
    return std::ranges::find(paths, text) - paths.begin();
}

/// As many do, it keeps the system button for its own menu, and knows what is held only once it has been asked.
bool IsOffered(const std::string& control) {
    // A binding to the system button is accepted without a fault but does not become live.
    return control.find("/input/system/") == std::string::npos;
}

// Cleared when action sets are attached, so the controller is unknown again until the next sync.
// It lives outside rt, and a reset of rt leaves it alone.
bool synced = false;

/// Empty when the action is not live in that hand.
std::string ControlOf(XrAction action, XrPath hand) {
    // Bindings of one profile keep the order in which they were suggested, so of two controls for
    // the same hand the first one counts.
    for (const auto& [profile, control] : action->Bindings)
        if (profile == rt.Profile && control.starts_with(paths.at(hand)) && IsOffered(control) && synced &&
            rt.State == XR_SESSION_STATE_FOCUSED)
            return control;
    return {};
}

XrResult Sync() {
    // The first sync makes the profile known and announces it, even without focus.
    // XR_SESSION_NOT_FOCUSED is a success code in OpenXR.
    if (!std::exchange(synced, true))
        rt.Post(
            XrEventDataInteractionProfileChanged{XR_TYPE_EVENT_DATA_INTERACTION_PROFILE_CHANGED, nullptr, rt.Session});
    return rt.State == XR_SESSION_STATE_FOCUSED ? XR_SUCCESS : XR_SESSION_NOT_FOCUSED;
}

template <class State>
XrVector2f Read(const XrActionStateGetInfo* info, State* state) {
    const std::string control = ControlOf(info->action, info->subactionPath);
    state->isActive = !control.empty();
    return rt.Controls[control];
}

glm::quat Turn(const XrPosef& pose) {
    // The glm constructor takes w first, while OpenXR stores it last.
    return {pose.orientation.w, pose.orientation.x, pose.orientation.y, pose.orientation.z};
}

glm::vec3 Place(const XrPosef& pose) {
    return {pose.position.x, pose.position.y, pose.position.z};
}

XrPosef Pose(glm::quat turn, glm::vec3 place) {
    return {{turn.x, turn.y, turn.z, turn.w}, {place.x, place.y, place.z}};
}

XrPosef Compose(const XrPosef& outer, const XrPosef& inner) {
    return Pose(Turn(outer) * Turn(inner), Place(outer) + Turn(outer) * Place(inner));
}

// LOCAL lies LocalHeight above the stage. An action space gets the right controller's aim
// whichever hand it was made for, and xrLocateSpace clears the flags for the left one.
XrPosef OnStage(XrSpace space) {
    const XrPosef local = Pose(Turn(Identity), {0, TestRuntime::LocalHeight, 0});
    const XrPosef origin = space->Action                                  ? rt.RightAim
                           : space->Type == XR_REFERENCE_SPACE_TYPE_VIEW  ? rt.Head
                           : space->Type == XR_REFERENCE_SPACE_TYPE_LOCAL ? local
                                                                          : Identity;
    return Compose(origin, space->Offset);
}

// Undoes the space's own pose: from a space at height 1 with no turn, a point at height 3 is seen
// at height 2.
XrPosef SeenFrom(XrSpace space, const XrPosef& onStage) {
    const XrPosef origin = OnStage(space);
    const glm::quat back = glm::inverse(Turn(origin));
    return Pose(back * Turn(onStage), back * (Place(onStage) - Place(origin)));
}

// Entry builds the lambda anew for each call, so these bodies cannot capture anything and keep
// their state in rt, in handles or in this file.
SERVE(xrStringToPath, [](auto, auto text, auto path) { *path = ToPath(text); });
SERVE(xrCreateActionSet, [](auto, auto, auto set) { Make(set); });
SERVE(xrDestroyActionSet, Free);
SERVE(xrCreateAction, [](auto set, auto, auto action) { *action = &set->Actions.emplace_back(); });
SERVE(xrSuggestInteractionProfileBindings, [](auto, auto info) {
    const std::string profile = paths.at(info->interactionProfile);
    // For a touch controller, /user/hand/left/input/x/click matches and
    // /user/hand/right/input/x/click does not. The outer brackets hold the alternatives of
    // ControlsOf together, and at() throws for a profile that is not listed.
    const std::regex known("/user/hand/((left|right)/(input/(aim|grip)/pose|output/haptic)|" +
                           ControlsOf.at(profile.substr(std::strlen("/interaction_profiles/"))) + ")");
    for (uint32_t i = 0; i < info->countSuggestedBindings; ++i) {
        const auto [action, control] = info->suggestedBindings[i];
        if (!std::regex_match(paths.at(control), known))
            rt.Faults.push_back(profile + " has no " + paths.at(control));
        // The binding is kept even after a fault.
        action->Bindings.emplace(profile, paths.at(control));
    }
});
SERVE(xrAttachSessionActionSets, [](auto...) { synced = false; });
SERVE(xrGetCurrentInteractionProfile,
      [](auto, auto, auto state) { state->interactionProfile = synced ? ToPath(rt.Profile) : XR_NULL_PATH; });
SERVE(xrSyncActions, [](auto...) { return Sync(); });
SERVE(xrGetActionStateBoolean, [](auto, auto info, auto state) { state->currentState = Read(info, state).x > 0; });
SERVE(xrGetActionStateFloat, [](auto, auto info, auto state) { state->currentState = Read(info, state).x; });
SERVE(xrGetActionStateVector2f, [](auto, auto info, auto state) { state->currentState = Read(info, state); });
SERVE(xrApplyHapticFeedback, [](auto, auto info, auto pulse) {
    rt.RumbledHand = ControlOf(info->action, info->subactionPath);
    rt.Rumble = *reinterpret_cast<const XrHapticVibration*>(pulse);
});

// Here and below, list stands for the capacity, the count and the output array of the two-call
// idiom.
SERVE(xrEnumerateReferenceSpaces, [](auto, auto... list) {
    List(std::vector{XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL, XR_REFERENCE_SPACE_TYPE_STAGE},
         list...);
});
SERVE(xrCreateReferenceSpace,
      [](auto, auto info, auto space) { Make(space, info->referenceSpaceType, info->poseInReferenceSpace); });
SERVE(xrCreateActionSpace, [](auto, auto info, auto space) {
    Make(space, XrReferenceSpaceType(), info->poseInActionSpace, info->action, info->subactionPath);
});
SERVE(xrDestroySpace, Free);
SERVE(xrLocateSpace, [](auto space, auto base, XrTime time, auto location) {
    if (time <= 0)
        return Refuse(XR_ERROR_TIME_INVALID, "a location was asked for no time");
    // The left controller lies out of sight.
    const bool rightHand = space->Action && ControlOf(space->Action, space->Hand) == "/user/hand/right/input/aim/pose";
    location->locationFlags = rightHand || !space->Action ? Known : 0;
    location->pose = SeenFrom(base, OnStage(space));
    // The age is counted in display periods before the latest frame's time: at 100 Hz, a pose
    // asked for 20 ms before it has age 2.
    if (rightHand)
        rt.HandAges.push_back(std::lround(static_cast<double>(DisplayTime() - time) / DisplayPeriod()));
    return XR_SUCCESS;
});
SERVE(xrLocateViews, [](auto, auto info, auto state, auto... list) {
    state->viewStateFlags = Known;
    // The offset is composed with the head's pose, so an EyeDistance of 0.06 puts the eyes 0.03 to
    // either side along the head's own x axis.
    List(std::array{-0.5f, 0.5f}, list..., [&](XrView& view, float side) {
        view.pose = SeenFrom(info->space, Compose(rt.Head, Pose(Turn(Identity), {side * rt.EyeDistance, 0, 0})));
        // Lopsided, as real lenses are: tangents of 1 to either side, 0.5 up and 1.5 down.
        view.fov = {std::atan(-1.0f), std::atan(1.0f), std::atan(0.5f), std::atan(-1.5f)};
    });
});

}
}
