/*
 * Declares one action set for both hands, suggests bindings for each known controller profile, and
 * reads the actions back as controller states. The constructor's order matters: hand paths, then
 * actions, then suggestions, then the attachment, after which OpenXR accepts no more actions or
 * suggestions. From then on Sync takes up new values, Read turns them into the state of one hand,
 * and RefreshProfiles matches what each hand holds to a profile. Each hand also keeps its last
 * known pose between reads.
 */
#include "engine/xr/openxr/OpenXRControllers.h"

#include "engine/system/Log.h"

namespace vessen::inline engine {
namespace {

using namespace openxr;

struct ActionInfo {
    HandAction Action;
    XrActionType Type;
    /// The second is what the runtime's rebinding menus show.
    std::string_view Name, Label;
    // Read copies the rows that have a button into the state's buttons. The other rows leave this
    // empty and are used by their HandAction.
    std::optional<ControllerButton> Button;
};

constexpr XrActionType OnOff = XR_ACTION_TYPE_BOOLEAN_INPUT;
// The order of the rows is free, because CreateActions stores each handle at the index of its
// HandAction. An action without a row would keep a null handle.
constexpr ActionInfo Actions[] = {
    {HandAction::Pose, XR_ACTION_TYPE_POSE_INPUT, "pose", "Hand"},
    {HandAction::Rumble, XR_ACTION_TYPE_VIBRATION_OUTPUT, "rumble", "Rumble"},
    {HandAction::Stick, XR_ACTION_TYPE_VECTOR2F_INPUT, "stick", "Stick"},
    {HandAction::Trigger, XR_ACTION_TYPE_FLOAT_INPUT, "trigger", "Trigger"},
    {HandAction::Grip, XR_ACTION_TYPE_FLOAT_INPUT, "grip", "Grip"},
    {HandAction::Primary, OnOff, "primary", "Primary button", ControllerButton::Primary},
    {HandAction::Secondary, OnOff, "secondary", "Secondary button", ControllerButton::Secondary},
    {HandAction::StickClick, OnOff, "stick_click", "Stick click", ControllerButton::StickClick},
    {HandAction::Menu, OnOff, "menu", "Menu", ControllerButton::Menu},
    {HandAction::PrimaryTouched, OnOff, "primary_touched", "Thumb on the button", ControllerButton::PrimaryTouched},
    {HandAction::TriggerTouched, OnOff, "trigger_touched", "Finger on the trigger", ControllerButton::TriggerTouched}};

}

OpenXRControllers::OpenXRControllers(const OpenXRInstance& instance, XrSession session)
    : instance(instance), session(session) {
    // The paths come first, since CreateActions names both hands in every action.
    for (Hand& hand : hands)
        hand.Handle = instance.ToPath(hand.Name);
    CreateActions();
    for (const OpenXRProfile& profile : profiles)
        Suggest(profile);

    const XrActionSet attached = set.get();
    const XrSessionActionSetsAttachInfo attach{XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO, nullptr, 1, &attached};
    // A session accepts this call only once, so the set must be complete by now.
    Check(xrAttachSessionActionSets(session, &attach), "attach the controls");
    // Both hands share the one pose action, and the hand's path makes each space follow its own
    // controller.
    for (Hand& hand : hands)
        hand.Space =
            Create(xrCreateActionSpace, session,
                   {XR_TYPE_ACTION_SPACE_CREATE_INFO, nullptr, ActionOf(HandAction::Pose), hand.Handle, ToRuntime({})},
                   "track a hand");
}

void OpenXRControllers::CreateActions() {
    set = Create(xrCreateActionSet, instance.Handle(), {XR_TYPE_ACTION_SET_CREATE_INFO, nullptr, "hands", "Hands"},
                 "make the controls");
    // Each action exists once and serves both hands; these paths let it be read for one hand at a
    // time.
    const XrPath both[] = {hands[0].Handle, hands[1].Handle};
    for (const ActionInfo& action : Actions) {
        XrActionCreateInfo create{.type = XR_TYPE_ACTION_CREATE_INFO,
                                  .actionType = action.Type,
                                  .countSubactionPaths = std::size(both),
                                  .subactionPaths = both};
        CopyName(create.actionName, action.Name);
        CopyName(create.localizedActionName, action.Label);
        // The actions are kept as bare handles, because destroying the set destroys them too.
        Check(xrCreateAction(set.get(), &create, &actions.at(static_cast<size_t>(action.Action))), "make a control");
    }
}

void OpenXRControllers::Suggest(const OpenXRProfile& profile) const {
    std::vector<XrActionSuggestedBinding> bindings;
    // An empty control means that this hand has none for the action. For the left hand, a control
    // of "input/trigger/value" gives "/user/hand/left/input/trigger/value".
    for (const auto& [action, left, right] : profile.Bindings)
        for (const auto& [hand, control] : {std::pair(&hands[0], left), std::pair(&hands[1], right)})
            if (!control.empty())
                bindings.push_back({ActionOf(action), instance.ToPath(fmt::format("{}/{}", hand->Name, control))});
    const XrInteractionProfileSuggestedBinding suggestion{XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING, nullptr,
                                                          instance.ToPath(profile.ProfilePath),
                                                          static_cast<uint32_t>(bindings.size()), bindings.data()};
    // The player may well hold another kind.
    if (XR_FAILED(xrSuggestInteractionProfileBindings(instance.Handle(), &suggestion)))
        Log::Warning("The OpenXR runtime refused the controls of the [{}].", profile.Description.Product);
}

void OpenXRControllers::RefreshProfiles() {
    for (Hand& hand : hands) {
        XrInteractionProfileState held{XR_TYPE_INTERACTION_PROFILE_STATE};
        Check(xrGetCurrentInteractionProfile(session, hand.Handle, &held), "name a controller");
        // Within one instance, equal strings give equal paths, so comparing the handles is enough.
        // A hand that holds nothing has the null path, which matches no profile.
        const auto match = std::ranges::find(profiles, held.interactionProfile, [&](const OpenXRProfile& profile) {
            return instance.ToPath(profile.ProfilePath);
        });
        // Points into `profiles`, which is const and so never moves its elements.
        hand.Profile = match == profiles.end() ? nullptr : &*match;
    }
}

void OpenXRControllers::Sync() {
    // The null path takes up the actions of both hands at once.
    const XrActiveActionSet active{set.get(), XR_NULL_PATH};
    const XrActionsSyncInfo sync{XR_TYPE_ACTIONS_SYNC_INFO, nullptr, 1, &active};
    // Without focus the runtime answers XR_SESSION_NOT_FOCUSED, which is a success and does not
    // throw. The actions are then inactive, and Read gives their blank values.
    Check(xrSyncActions(session, &sync), "read the controllers");
}

ControllerState OpenXRControllers::Read(XRNode node, XrSpace tracking, XrTime time) {
    Hand& hand = hands[IndexOf(node)];
    // Works for each kind of state: `get` is the matching OpenXR function and `state` its tagged,
    // empty structure. An inactive action gives a zero value, which is a centred stick or a
    // released button.
    const auto read = [&]<class State>(HandAction action, auto* get, State state) {
        const XrActionStateGetInfo which{XR_TYPE_ACTION_STATE_GET_INFO, nullptr, ActionOf(action), hand.Handle};
        Check(get(session, &which, &state), "read a control");
        return state.isActive ? state.currentState : State().currentState;
    };
    const XrActionStateFloat axis{XR_TYPE_ACTION_STATE_FLOAT};
    const XrVector2f stick =
        read(HandAction::Stick, xrGetActionStateVector2f, XrActionStateVector2f{XR_TYPE_ACTION_STATE_VECTOR2F});
    // Must come before the state is built, since it updates LastSeen in place. When only the
    // orientation is known, the hand turns where it was last seen and counts as not tracked.
    const bool tracked = Locate(hand.Space.get(), tracking, time, hand.LastSeen);

    ControllerState state{hand.LastSeen, {stick.x, stick.y}};
    state.Squeeze(read(HandAction::Trigger, xrGetActionStateFloat, axis),
                  read(HandAction::Grip, xrGetActionStateFloat, axis));
    state.Buttons.Set(ControllerButton::Tracked, tracked);
    for (const ActionInfo& action : Actions)
        if (action.Button)
            state.Buttons.Set(*action.Button, read(action.Action, xrGetActionStateBoolean,
                                                   XrActionStateBoolean{XR_TYPE_ACTION_STATE_BOOLEAN}));
    return state;
}

bool OpenXRControllers::Rumble(XRNode hand, float amplitude, float seconds) const {
    const XrHapticActionInfo which{XR_TYPE_HAPTIC_ACTION_INFO, nullptr, ActionOf(HandAction::Rumble),
                                   HandOf(hand).Handle};
    // Nanoseconds: 0.25 s becomes 250,000,000. Zero or less asks for the shortest pulse that the
    // device can give.
    const XrHapticVibration pulse{.type = XR_TYPE_HAPTIC_VIBRATION,
                                  .duration = seconds > 0.0f ? std::llround(seconds * 1e9) : XR_MIN_HAPTIC_DURATION,
                                  .frequency = XR_FREQUENCY_UNSPECIFIED,
                                  .amplitude = std::clamp(amplitude, 0.0f, 1.0f)};
    // Compared with XR_SUCCESS itself, because a session without focus answers with another
    // success code although nothing rumbles.
    return xrApplyHapticFeedback(session, &which, reinterpret_cast<const XrHapticBaseHeader*>(&pulse)) == XR_SUCCESS;
}

}
