/*
 * Moves a simulated person by writing head and hand poses a little in each fixed step, the pace at
 * which the session checks them against human limits. Those poses are relative to the play space,
 * so world targets are first brought into it through Room(). The moving routines fetch Body() anew
 * in each step, since a restart replaces the headset that holds the poses. Saving works through
 * the headset's worn state, and restarting through the session.
 */
#include "script/Player.h"

#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "script/Session.h"

namespace vessen::inline script {
namespace {

constexpr float ArmLength = 0.8f;     // m from the eyes, without straining
constexpr float LowestHead = 0.6f;    // m
constexpr float WalkingSpeed = 1.2f;  // m/s

}

SimulatedBody& Player::Body() const {
    return session.Body();
}

const Transform& Player::Room() const {
    return *RealPlayer::Instance()->Rig->Head->GetTransform().Parent();
}

Vector3 Player::HeadPosition() const {
    return Room().TransformPoint(Body().Head.Position);
}

Quaternion Player::HeadRotation() const {
    return Room().Rotation() * Body().Head.Rotation;
}

// The moved hand stays put and the head is drawn to within arm's length of it: a hand 1.2 m
// straight ahead pulls the head 0.4 m forward. The other hand may trail by 0.85 m, still inside
// the session's limit of 0.9 m.
void Player::LeanAfter(const SimulatedController& hand) const {
    constexpr float Half = SimulatedBody::PlaySpaceSize / 2.0f;
    SimulatedBody& body = Body();
    Vector3& head = body.Head.Position;
    // Again and again, since what the walls and the legs refuse has to be made up along the other axes.
    for (int pass = 0; pass < 8; ++pass)
        head = glm::clamp(hand.Pose.Position + ClampLength(head - hand.Pose.Position, ArmLength),
                          Vector3(-Half, LowestHead, -Half), Vector3(Half, SimulatedBody::EyeHeight + 0.05f, Half));
    Vector3& other = (&hand == &body.Left ? body.Right : body.Left).Pose.Position;
    other = head + ClampLength(other - head, ArmLength + 0.05f);
}

Routine Player::LookAt(Spot target, float seconds) {
    const Quaternion from = Body().Head.Rotation;
    // Taken once, so a target that moves meanwhile is not followed.
    const Quaternion to = LookRotation(Room().InverseTransformPoint(target.Now()) - Body().Head.Position);
    for (int step = 1, steps = StepsFor(seconds); step <= steps; ++step) {
        Body().Head.Rotation = Slerp(from, to, SmoothStep(static_cast<float>(step) / static_cast<float>(steps)));
        co_await WaitForFixedUpdate();
    }
}

Routine Player::WalkTo(Spot place) {
    const SimulatedBody from = Body();
    Vector3 goal = Room().InverseTransformPoint(place.Now());
    goal.y = SimulatedBody::EyeHeight;
    const Vector3 way = goal - from.Head.Position;
    for (int step = 1, steps = StepsFor(Length(way) / WalkingSpeed); step <= steps; ++step) {
        const Vector3 walked = way * SmoothStep(static_cast<float>(step) / static_cast<float>(steps));
        // Placed from the starting pose instead of added up step by step, so rounding does not
        // build up and the hands keep their offsets from the head.
        Body().Head.Position = from.Head.Position + walked;
        Body().Left.Pose.Position = from.Left.Pose.Position + walked;
        Body().Right.Pose.Position = from.Right.Pose.Position + walked;
        co_await WaitForFixedUpdate();
    }
}

Routine Player::Save() {
    // The game does not save twice within three seconds.
    co_await Wait(3.1f);
    Expect(!SaveManager::Instance()->NoSavingAllowed(), "the game to allow a save");
    Body().Worn = false;
    co_await WaitSteps(3);
    Body().Worn = true;
    co_await WaitSteps(1);
}

Routine Player::QuitAndStart() {
    // The session starts the new game after the current frame, and does not advance this routine
    // again before that.
    session.RequestRestart();
    // The first step of the new run restores the profile.
    co_await WaitSteps(2);
}

Routine Player::Restart() {
    co_await Save();
    co_await QuitAndStart();
}

void Player::Shot(std::string_view name) const {
    session.Shot(name);
}

void Player::ExpectError(std::string text) const {
    session.ExpectError(std::move(text));
}

void Player::AllowError(std::string text) const {
    session.AllowError(std::move(text));
}

void Player::SetStepsPerFrame(int steps) const {
    session.StepsPerFrame = steps;
}

}
