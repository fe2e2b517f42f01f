#pragma once

#include "engine/xr/openxr/OpenXRInstance.h"
#include "engine/xr/openxr/OpenXRProfiles.h"

namespace vessen::inline engine {

/// The game's actions, bound for every kind of controller that it knows and read as controller states.
class OpenXRControllers {
public:
    OpenXRControllers(const OpenXRInstance& instance, XrSession session);

    /// Asks the runtime again what each hand holds.
    void RefreshProfiles();
    /// Null while the hand holds no controller.
    const OpenXRProfile* ProfileOf(XRNode hand) const { return HandOf(hand).Profile; }

    /// Takes up the buttons' newest states. They all read as released while the runtime's own menus have them.
    void Sync();
    /// A controller that is out of sight stays where it was last seen.
    ControllerState Read(XRNode hand, XrSpace tracking, XrTime time);
    bool Rumble(XRNode hand, float amplitude, float seconds) const;

private:
    struct Hand {
        std::string Name;
        XrPath Handle = XR_NULL_PATH;
        openxr::Owned<XrSpace> Space;
        const OpenXRProfile* Profile = nullptr;
        TrackedPose LastSeen;
    };

    static size_t IndexOf(XRNode hand) { return hand == XRNode::LeftHand ? 0 : 1; }
    const Hand& HandOf(XRNode hand) const { return hands[IndexOf(hand)]; }
    XrAction ActionOf(HandAction action) const { return actions.at(static_cast<size_t>(action)); }
    void CreateActions();
    void Suggest(const OpenXRProfile& profile) const;

    const OpenXRInstance& instance;
    XrSession session;
    const std::vector<OpenXRProfile> profiles = OpenXRProfiles();
    openxr::Owned<XrActionSet> set;
    std::array<XrAction, static_cast<size_t>(HandAction::Count)> actions{};
    std::array<Hand, 2> hands{{{"/user/hand/left"}, {"/user/hand/right"}}};
};

}
