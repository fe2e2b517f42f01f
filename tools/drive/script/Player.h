#pragma once

#include "script/Hand.h"
#include "script/Vocabulary.h"

namespace vessen::inline script {

class Session;

/// The person in the simulated headset. A scenario may read the world as it likes, but acts only through this.
class Player {
public:
    Hand Left{*this, true}, Right{*this, false};

    explicit Player(Session& session) : session(session) {}

    SimulatedBody& Body() const;
    /// The play space, where it lies in the world.
    const Transform& Room() const;
    Vector3 HeadPosition() const;
    Quaternion HeadRotation() const;

    /// Turns the head; the hands stay where they are.
    Routine LookAt(Spot target, float seconds = 0.3f);
    /// Walks upright, hands and all, to stand over a point inside the play space.
    Routine WalkTo(Spot place);
    /// The point of the floor below the head.
    Vector3 Feet() const;
    /// To stand on this point of a floor, facing as before. Beyond 6 m it takes several hops in a straight line, so
    /// name places on the way around what stands there. For a shortcut, use a hand's AimArc and Jump.
    Routine Teleport(Spot place);
    /// Walks there when it lies well inside the play space, and teleports otherwise.
    Routine GoTo(Spot place);
    /// So many flicks of the stick to the right; to the left when negative.
    Routine FlickTurn(int flicks);
    /// Flicks until the body faces it as nearly as it can, then looks at it.
    Routine Face(Spot target);

    /// Takes the headset off until the game has saved, and puts it on again.
    Routine Save();
    /// Quits, which saves no progress, and starts the game again. Every Ref is empty afterwards.
    Routine QuitAndStart();
    Routine Restart();

    /// Writes what the player sees now, when the run was asked for pictures.
    void Shot(std::string_view name) const;
    /// The next error line that contains the text is meant, and the scenario fails without one.
    void ExpectError(std::string text) const;
    /// Error lines that contain the text may come, as often as they like, and are not counted.
    void AllowError(std::string text) const;
    /// As a slow machine would run it. It begins at 1.
    void SetStepsPerFrame(int steps) const;

    /// For a hand that has moved: brings the head, and the other hand, within arm's length.
    void LeanAfter(const SimulatedController& hand) const;

private:
    Session& session;
};

}
