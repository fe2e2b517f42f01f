#pragma once

#include "engine/input/Key.h"
#include "engine/render/AppWindow.h"
#include "script/Player.h"

#include <chrono>

namespace vessen::inline script {

/// The keyboard and mouse of the game's window, for a scenario that plays as a person at the desk: everything it does
/// is an event in the window's queue. It looks at the world only as that person would, through the window.
class Desk {
public:
    explicit Desk(Player& player) : player(player) {}

    void Press(Key key) const;
    void Lift(Key key) const;
    void Press(MouseButton button) const;
    void Lift(MouseButton button) const;
    /// Down for a few steps and up again.
    Routine Tap(Key key) const;
    Routine Click(MouseButton button = MouseButton::Left) const;
    /// Holds a key of W A S D so long, to step about.
    Routine Walk(Key key, float seconds) const;
    /// Notches of the wheel, one at a time; positive pushes away.
    Routine Scroll(int notches) const;
    /// Until what was sent has been read and shown.
    Routine Settle() const;
    /// Pixels to the right and down, spread over the time as a hand moves a mouse.
    Routine Move(Vector2 pixels, float seconds = 0.25f);

    /// Turns the view by the mouse until the dot lies on the point, as near as a person aims.
    Routine LookAt(Spot target, float toleranceDegrees = 0.5f);
    /// With the dot on the point: turns the wheel until the ring, where an empty hand closes, is as far as it.
    Routine ReachTo(Spot point);
    /// Holds Space with the dot on the floor there, and lets go once the arc comes down near it.
    Routine Teleport(Spot floor);
    /// Where the eyes are, and where the dot is.
    Vector3 Eye() const;
    Vector3 Ahead() const;
    /// The point of the floor under the head.
    Vector3 Feet() const;

    /// A picture of the window, when the run was asked for them, and a line in the log of the stage reached.
    void Reached(std::string_view stage) const;

private:
    Player& player;
    Vector2 unsent;  ///< the fractions of pixels not yet moved
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};

}
