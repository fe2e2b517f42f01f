/*
 * Turns the clock's dials by hand and checks when the clock engages, then visits the dials in the
 * hub, where they cannot be taken yet. TurnOntoMark does the work for one dial: it measures the
 * angle from star to mark, grabs the star and swings it through that angle. The first scenario
 * calls it for the three dials in turn and expects the clock to run after the last. The second
 * also checks the countdown that shows on the wrist near the end of a recording.
 */
#include "scenarios/Clock.h"

#include "core/assistants/CloningTool.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "game/clock/OrbInteraction.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

Routine TurnOntoMark(Hand& hand, std::string_view dial) {
    const Ref<Transform> hub = Find("ClockOrbs/Carriage/" + std::string(dial))->GetTransform();
    const Ref<Transform> orb = Find(fmt::format("ClockOrbs/Carriage/{}/Arm/Orb", dial))->GetTransform();
    const Ref<Transform> mark = Find(fmt::format("ClockOrbs/Carriage/{}/Mark/Target", dial))->GetTransform();
    // Drops the depth, so a star and a mark at different z still give an angle within the dial's
    // plane. A star straight to the right of the hub and a mark straight above it lie 90 degrees
    // apart. This fits dials that face along the world's z axis.
    const Vector3 flat(1.0f, 1.0f, 0.0f);
    const float degrees = SignedAngle((orb->Position() - hub->Position()) * flat,
                                      (mark->Position() - hub->Position()) * flat, hub->Forward());
    co_await hand.Grab(orb);
    co_await hand.Swing(hub->Position(), hub->Forward(), degrees, 0.9f);
    // The star is held still for a moment, so that it is let go without the speed of the swing.
    co_await Wait(0.3f);
    co_await hand.Release();
    co_await hand.Rest();
}

VESSEN_SCENARIO(ClockDials, .Name = "clock-dials", .StartScene = "Assets/Dev/Clock") {
    const Ref<OrbInteractionManager> clock = FindObjectOfType<OrbInteractionManager>();
    const auto look = [&](std::string_view name) -> Routine {
        co_await player.WalkTo({0.0f, 0.0f, -0.5f});
        co_await player.LookAt(Vector3(0.0f, 1.0f, 0.8f));
        player.Shot(name);
        co_await player.WalkTo({0.0f, 0.0f, 0.1f});
    };
    co_await Wait(3.0f);
    co_await look("risen");

    const std::array<std::string_view, 3> dials{"Left", "Middle", "Right"};
    for (const std::string_view dial : dials) {
        Expect(!clock->Engaged(), "the clock to wait for every star");
        co_await TurnOntoMark(dial == "Left" ? player.Left : player.Right, dial);
        const Ref<OrbInteractionController> orb =
            Find<OrbInteractionController>(fmt::format("ClockOrbs/Carriage/{}/Arm/Orb", dial));
        // Once the third star is placed the clock may already be turning the stars off their
        // marks, so a running clock counts as well. An early start is still caught by the check at
        // the top of the next turn.
        Expect(orb->Aligned() || clock->Engaged(), fmt::format("the {} star to stay on its mark", dial));
        if (dial == "Middle")
            co_await look("two-on-their-marks");
    }
    Expect(clock->Engaged(), "the clock to run once every star is on its mark");
    co_await look("running");
    ExpectNear(Find<HingeJoint>("ClockOrbs/Carriage/Middle/Arm")->Velocity(), 90.0f, 10.0f, "the stars' turning");
    co_await Wait(6.0f);
    ExpectNear(Find("ClockOrbs/Carriage")->GetTransform().LocalPosition().y, 0.0f, 0.001f, "the dials to sink");
    co_await look("sunk");
}

VESSEN_SCENARIO(ClockInTheHub, .Name = "clock", .StartScene = MainScene) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    // Round the well, between the stems' roots.
    co_await player.Teleport({-6.2f, 0.0f, 2.6f});
    co_await player.Teleport({-7.7f, 0.0f, 0.0f});
    co_await player.Teleport({-4.6f, 0.0f, -4.6f});
    co_await player.Teleport({0.0f, 0.0f, -8.1f});
    const Ref<Transform> sideboard = Find("ClockOrbs/Sideboard")->GetTransform();
    co_await player.WalkTo({0.0f, 0.0f, -7.4f});
    co_await player.Face(sideboard->TransformPoint({0.0f, 1.2f, 0.0f}));
    player.Shot("sideboard");
    co_await player.WalkTo({0.0f, 0.0f, -8.1f});

    // Until the launch the dials lie in the sideboard, out of reach.
    const Ref<Transform> orb = Find("ClockOrbs/Carriage/Middle/Arm/Orb")->GetTransform();
    co_await player.Right.Reach(orb);
    co_await player.Right.Squeeze();
    Expect(!player.Right.Held(), "nothing to be taken from the sideboard");
    co_await player.Right.Release();
    co_await player.Right.Rest();

    // The last moments of a recording show on the wrists.
    co_await Together(player.Left.Rest(), player.Right.Rest());
    // The offset is turned with the head, so the wrist ends up in front of the face whichever way
    // the player looks.
    co_await player.Left.Reach(player.HeadPosition() + player.HeadRotation() * Vector3(-0.02f, -0.25f, 0.3f));
    co_await player.LookAt(player.Left.Position());
    const Ref<SpriteRenderer> countdown = Find<SpriteRenderer>("Player/Tracking/LeftHand/Wrist/Countdown/Ring");
    co_await StartRecording(player);
    co_await Wait(2.0f);
    Expect(!countdown->IsEnabled(), "no countdown two seconds before the end");
    co_await Wait(1.0f);
    // The alpha is checked too, since an enabled ring could still be too faint to see.
    Expect(countdown->IsEnabled() && countdown->GetColor().a > 0.2f, "the countdown in the last moments");
    player.Shot("countdown");
    co_await Wait(0.5f);
    player.Shot("countdown-late");
    co_await FinishRecording(player);
    Expect(!countdown->IsEnabled(), "the countdown to go with the recording");
}

}
