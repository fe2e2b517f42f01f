#pragma once

#include "engine/input/WindowInput.h"
#include "engine/xr/PilotArm.h"

#include <functional>

namespace vessen::inline engine {

/// Moves the simulated body by keyboard and mouse, smoothly and within what a person can do.
/// The keys are listed in docs/playing.md and on the key card.
class DesktopPilot {
public:
    /// What lies along the line of sight of a head in the room.
    using Sighting = std::function<Sight(const TrackedPose& head)>;

    /// The hands work with what the head sees in its pose of this step, so that a click goes to where the mouse has
    /// just brought the dot.
    void Step(SimulatedBody& body, const DesktopState& input, const Sighting& sighting, float seconds);

    bool IsLeftHandActive() const { return leftActive; }
    /// A click now would put the hand on something.
    bool HasTarget() const { return hasTarget; }
    /// The hand that the mouse has is closed on something.
    bool IsHolding() const { return (leftActive ? leftArm : rightArm).IsClosed(); }
    /// Where the hand that the mouse has closes, or would close at a click, when that is in the air or short of
    /// scenery, in the room. None while it goes to a thing or holds one.
    const std::optional<Vector3>& ClosingPoint() const { return closingPoint; }
    /// It is being walked against the edge of the play space.
    bool IsAtEdge() const { return atEdge; }
    /// Puts the play space's middle under the feet. A window has no room round the player, so after a teleport they
    /// can step every way, as they could before it: the step back that opens a door is never taken by an edge.
    void CentrePlaySpace();

private:
    /// A click settles the look where the mouse has brought it, so that the view does not run on past what it takes.
    void Look(const Vector2& pixels, bool settle, float seconds);
    /// Answers how far the feet moved.
    Vector3 Walk(const KeyboardState& keys, float seconds);
    TrackedPose HeadPose() const;
    void PressButtons(SimulatedBody& body, const DesktopState& input) const;

    PilotArm leftArm{-1.0f}, rightArm{1.0f};
    bool leftActive = false;
    bool switchWasDown = false;
    bool grabWasDown = false;
    Vector2 look, wantedLook;  ///< degrees of yaw and pitch
    Vector3 feet, velocity;
    Vector3 spaceMiddle;  ///< in the room, on the floor
    float height = SimulatedBody::EyeHeight;
    float lean = 0.0f;
    bool hasTarget = false;
    std::optional<Vector3> closingPoint;
    bool atEdge = false;
};

}
