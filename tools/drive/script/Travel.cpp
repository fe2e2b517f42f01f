/*
 * Moves and turns the player with the game's own teleporter, by posing a hand and working its
 * stick. GoTo walks to a near place and leaves a far one to Teleport, which splits the way into
 * hops, each of them an AimArc followed by a Jump. That order matters, as AimArc pushes the stick
 * forward and Jump lets it go. Jump and FlickTurn both end in LetGoOfStick, which holds them back
 * until the move and its fade are over, so that the next one starts from a settled place.
 */
#include "core/travel/TeleportTool.h"
#include "core/travel/VRTeleporter.h"
#include "script/Player.h"

namespace vessen::inline script {
namespace {

constexpr float LongestHop = 6.0f;         // m
constexpr float LandingTolerance = 0.15f;  // m
/// The arc follows the mean of the hand's latest directions.
constexpr int SettlingSteps = 12;

/// How to hold the teleporter so that the flatter of the two possible arcs passes through the point.
Quaternion AimThrough(const VRTeleporter& teleporter, const Vector3& point) {
    const Vector3 way = point - teleporter.GetTransform().Position();
    const std::optional<float> elevation = FlatterElevation(way, teleporter.Strength, Length(VRTeleporter::ArcGravity));
    Expect(elevation.has_value(), fmt::format("{:.2f} to be within the arc's range", point));
    // The pitch falls as the elevation grows: an Angle of 30 with an elevation of 10 gives 20, and
    // equal values hold the hand level.
    return Euler(teleporter.Angle - *elevation, TeleportDestination::YawOf(way), 0.0f);
}

/// Lets a stick spring back, and waits for the move that this starts and for its fade.
Routine LetGoOfStick(Hand& hand, const char* what) {
    const Ref<TeleportTool> tool = TeleportTool::Instance();
    bool moved = false;
    // Subscribed before the stick is let go, so that the move cannot pass unheard. The listener
    // writes to a local, and being declared after it, it is gone first.
    const ScopedSubscription listener = tool->TeleportExecuted.Subscribe([&moved] { moved = true; });
    hand.Controller().Stick = {};
    co_await WaitUntil([&moved] { return moved; }, what, 0.5f);
    co_await WaitUntil([tool] { return !tool || tool->RunningCoroutines().empty(); }, "the fade to end", 0.5f);
}

}

VRTeleporter& Hand::Teleporter() const {
    return *InGame().GetComponentInChildren<VRTeleporter>();
}

Routine Hand::AimArc(Spot target) {
    // The stick stays forward when this returns, so the arc is still up for Jump.
    Controller().Stick = {0.0f, 1.0f};
    co_await Turn(AimThrough(Teleporter(), target.Now()), 0.1f);
    for (int step = 0; step < SettlingSteps; ++step) {
        // Aimed anew at each step, from where the teleporter and the target are by then.
        Orient(AimThrough(Teleporter(), target.Now()));
        co_await WaitForFixedUpdate();
    }
}

Routine Hand::Jump() {
    // Both are checked while the stick is still held, so that a refused teleport fails with its
    // reason and not as a timeout.
    Expect(Teleporter().IsDisplayActive(), "the game to allow a teleport");
    Expect(Teleporter().Destination().has_value(), "the arc to find a place to stand");
    co_await LetGoOfStick(*this, "a teleport");
}

Vector3 Player::Feet() const {
    return {HeadPosition().x, TeleportTool::Instance()->GetTransform().Position().y, HeadPosition().z};
}

Routine Player::Teleport(Spot place) {
    // The left hand serves only when the right one is holding something and the left is free.
    Hand& hand = Right.Held() && !Left.Held() ? Left : Right;
    // The pose is relative to the room, which the teleport moves. It is turned into a world pose
    // only at the end, by the room's new place.
    const TrackedPose rest = hand.Controller().Pose;
    // Held high, so that the arc clears tables.
    const Vector3 ahead = Normalized(ProjectOnPlane(place.Now() - Feet(), Axis::Up));
    co_await hand.Reach(HeadPosition() + ahead * 0.35f + Cross(Axis::Up, ahead) * (&hand == &Left ? -0.15f : 0.15f) +
                        Axis::Down * 0.2f);

    // A way of 13 m takes 3 hops, which cover 1/3, then 1/2, then all of what is left; one of
    // exactly 6 m takes 2. Each starts from where the feet really are, so errors in landing do not
    // add up.
    for (int hops = FloorToInt(Distance(Feet(), place.Now()) / LongestHop) + 1; hops > 0; --hops) {
        co_await hand.AimArc(Lerp(Feet(), place.Now(), 1.0f / static_cast<float>(hops)));
        co_await hand.Jump();
    }
    ExpectNear(Feet(), place.Now(), LandingTolerance, "the player's feet after the teleport");
    co_await Together(hand.Reach(Room().TransformPoint(rest.Position)), hand.Turn(Room().Rotation() * rest.Rotation));
}

Routine Player::GoTo(Spot place) {
    // A step short of the edge, so that a lean on arrival stays inside.
    constexpr float Inside = SimulatedBody::PlaySpaceSize / 2.0f - 0.3f;
    const Vector3 local = Room().InverseTransformPoint(place.Now());
    // The larger of the two offsets counts, because the area is a square around the room's origin.
    if (std::max(std::abs(local.x), std::abs(local.z)) < Inside)
        co_await WalkTo(place);
    else
        co_await Teleport(place);
}

Routine Player::FlickTurn(int flicks) {
    for (int flick = 0; flick < std::abs(flicks); ++flick) {
        Right.Controller().Stick = {flicks > 0 ? 1.0f : -1.0f, 0.0f};
        co_await WaitSteps(3);
        co_await LetGoOfStick(Right, "a flick turn");
    }
}

Routine Player::Face(Spot target) {
    // Measured from the room's heading, not from the head's. If a flick turned by 45 degrees, a
    // turn of 100 would make 2 flicks and leave the last 10 to LookAt.
    const float turn = DeltaAngle(TeleportDestination::YawOf(Room().Forward()),
                                  TeleportDestination::YawOf(target.Now() - HeadPosition()));
    co_await FlickTurn(RoundToInt(turn / TeleportTool::Params::Instance().FlickTurnAngle));
    co_await LookAt(target);
}

}
