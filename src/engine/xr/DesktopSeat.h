#pragma once

#include "engine/physics/Physics.h"
#include "engine/xr/DesktopPilot.h"

namespace vessen::inline engine {

class KeyCard;
class ReachMark;

/// Joins the pilot to the window: it holds the mouse, finds what the head looks at, and keeps the key card up to date.
/// It reads the world only to choose poses, so a recording of those poses replays without it.
class DesktopSeat {
public:
    /// While it is taken, it has the mouse and shows the card.
    void SetTaken(bool value);
    void Step(SimulatedBody& body);

private:
    /// Once the room has jumped in the world, the play space is put under the feet again.
    void FollowTeleports(const TrackedPose& head);
    /// The input, without what was meant for the window itself.
    DesktopState TakeInput();
    /// What the head would see in a pose of the room, while the camera shows it as it was before.
    Sight Look(const SimulatedBody& body, const TrackedPose& before, const TrackedPose& head);
    /// The first thing to touch within so many metres of the line of sight, between two distances along it, that is
    /// not part of the player's rig.
    std::optional<RaycastHit> Cast(const Ray& sight, const Transform& rig, float radius, float from, float to,
                                   bool (*accept)(const Collider&));
    /// What the closed hand holds hangs on the line of sight, and is not what the player looks at.
    bool IsHeld(const Collider& collider) const;
    /// The dot is on a panel that a pointing hand can click, or was a moment ago.
    bool IsAtPanel() const;
    std::string_view StatusText() const;

    DesktopPilot pilot;
    Ref<KeyCard> card;
    Ref<ReachMark> mark;
    std::vector<RaycastHit> hits;
    Ref<Rigidbody> lookedAt;
    Ref<Rigidbody> carried;  ///< what the hand closed on
    /// Where the hand that the mouse has is in the room, while it is closed.
    std::optional<Vector3> closedHand;
    bool cardKeyWasDown = false;
    bool keysWanted = true;
    float secondsOffPanel = Infinity;
    bool capturingClick = false;
    std::optional<Vector3> lastRoomMiddle;  ///< in the world, where the camera showed it in the last step
};

}
