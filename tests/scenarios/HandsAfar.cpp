/*
 * Tries what the hands do at a distance, in three scenarios that each load the playground afresh:
 * teleporting, with an item in the hand, by arc and by shortcut; working a menu's toggle and
 * slider with the laser; and summoning a fruit. Each first teleports to where its targets can be
 * aimed at, and then checks both the outcome and what must not change on the way, such as the feet
 * in a turn or an item's place in the hand.
 */
#include "core/hud/GlobalFade.h"
#include "core/travel/SummonGesture.h"
#include "core/travel/SummonTarget.h"
#include "core/travel/TeleportTool.h"
#include "core/travel/VRTeleporter.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

// In degrees, and to be compared through DeltaAngle, since yaw wraps round: from 350 to 35 is a
// turn of 45, not of -315.
float HeadYaw(const Player& player) {
    return TeleportDestination::YawOf(player.HeadRotation() * Axis::Forward);
}

Routine FlickTurns(Player& player) {
    co_await player.WalkTo(player.Feet() + Vector3(0.4f, 0.0f, -0.3f));
    const Vector3 feet = player.Feet();
    const float yaw = HeadYaw(player);
    co_await player.FlickTurn(1);
    ExpectNear(DeltaAngle(yaw, HeadYaw(player)), 45.0f, 0.01f, "the turn");
    ExpectNear(player.Feet(), feet, 0.001f, "the feet of a player who turns");
    co_await player.FlickTurn(-1);
    ExpectNear(DeltaAngle(yaw, HeadYaw(player)), 0.0f, 0.01f, "the turn back");
}

Routine CarryAlong(Player& player, Ref<KVRInteractable> item, Vector3 place) {
    co_await player.Right.Grab(item);
    co_await player.Right.Rest();
    co_await Wait(0.3f);
    // Measured in the hand's own space, so that the jump of hand and item together counts as no
    // shift.
    const auto inHand = [&] {
        return player.Right.InGame().GetTransform().InverseTransformPoint(item->GetTransform().Position());
    };
    const Vector3 before = inHand();
    // Infinity fails the check below if the teleport never raises its event. The shift is taken
    // inside the event, since an item left behind could have caught up with the hand by the time
    // Teleport returns.
    float drift = Infinity;
    const ScopedSubscription onMove =
        TeleportTool::Instance()->TeleportExecuted.Subscribe([&] { drift = Distance(inHand(), before); });
    co_await player.Teleport(place);
    Expect(player.Right.Held() == item, "the item to be held after the teleport");
    ExpectNear(drift, 0.0f, 0.01f, "the item's shift in the hand");
    ExpectEqual(GlobalFade::FadeToBlack().Get(), 1.0f, "the fade");
}

Routine ShowArcs(Player& player) {
    Hand& hand = player.Right;
    co_await player.LookAt(player.Feet() + Vector3(3.0f, 0.6f, 0.0f));
    co_await hand.Rest();
    co_await hand.AimArc(Vector3(2.8f, 0.0f, 0.9f));
    co_await Wait(1.0f);
    player.Shot("arc");
    // Aimed at a point 2 m up, beyond the railing, where the arc must offer no destination at all.
    co_await hand.AimArc(Vector3(4.5f, 2.0f, -1.7f));
    co_await Wait(1.0f);
    Expect(!hand.Teleporter().Destination(), "an arc over the railing to find no place");
    player.Shot("arc-miss");
}

Routine TakeShortcut(Player& player) {
    const Ref<GameObject> shortcut = Find("Corner/TeleportShortcut");
    co_await player.LookAt(Spot(shortcut) + Vector3(0.0f, 0.6f, 0.5f));
    // Aimed about 27 cm off the shortcut's centre, yet the feet must land on the centre to the
    // millimetre, and the head must face 90 degrees whichever way it looked before.
    co_await player.Right.AimArc(Spot(shortcut) + Vector3(0.25f, 0.0f, 0.1f));
    co_await Wait(0.5f);
    player.Shot("shortcut");
    co_await player.Right.Jump();
    ExpectNear(player.Feet(), shortcut->GetTransform().Position(), 0.001f, "the feet after a shortcut");
    ExpectNear(DeltaAngle(90.0f, HeadYaw(player)), 0.0f, 0.01f, "the facing after a shortcut");
}

// Needs the two steps per frame that HandsLaser sets, or the short pulls couldn't begin at
// different points of a frame. It changes the toggle three times in all.
Routine ClickOnce(Player& player, Ref<UiToggle> toggle) {
    int clicks = 0;
    const ScopedSubscription counter = toggle->OnValueChanged.Subscribe([&clicks] { ++clicks; });
    co_await player.Right.Click(toggle);
    ExpectEqual(clicks, 1, "the clicks");
    // Pulls of one step, which begin in a frame's first step and in its second.
    for (int pull = 0; pull < 2; ++pull) {
        co_await player.Right.PullTrigger(0.0f);
        co_await WaitSteps(5);
        ExpectEqual(clicks, 2 + pull, "the clicks after a short pull");
    }
}

Routine DragSlider(Hand& hand, Ref<UiSlider> slider) {
    co_await hand.PointAt(slider);
    // Held down directly instead of with PullTrigger, because the press has to last while the
    // laser moves along the slider.
    hand.Controller().Trigger = 1.0f;
    co_await WaitSteps(4);
    ExpectNear(slider->GetValue(), 0.5f, 0.02f, "the slider, pressed in its middle");
    co_await hand.PointAt(Spot(slider) + slider->GetTransform().Right() * 0.2f);
    // Let go before the last check, so the slider must also keep its value after the release.
    hand.Controller().Trigger = 0.0f;
    co_await WaitSteps(4);
    Expect(slider->GetValue() > 0.9f, "the slider to follow the laser");
}

}

VESSEN_SCENARIO(HandsTeleport, .Name = "hands-teleport", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    co_await Wait(0.5f);
    co_await CarryAlong(player, Find<KVRInteractable>("Ball"), Vector3(2.0f, 0.0f, 1.0f));
    co_await FlickTurns(player);
    // The ball stays in the hand through the flick turns and is let go only here, which frees the
    // hand for the arcs.
    co_await player.Right.Release();
    co_await player.Teleport(Vector3(0.3f, 0.0f, 0.1f));
    co_await player.Face(Find("Corner/Menu"));
    co_await ShowArcs(player);
    co_await TakeShortcut(player);
}

VESSEN_SCENARIO(HandsLaser, .Name = "hands-laser", .StartScene = "Assets/Dev/Playground") {
    player.SetStepsPerFrame(2);
    co_await Wait(0.5f);
    co_await player.Teleport(Vector3(2.4f, 0.0f, 0.7f));
    co_await player.Face(Find("Corner/Menu"));
    co_await ClickOnce(player, Find<UiToggle>("Corner/Menu"));
    // An odd number of changes leaves the toggle where a single click would, so a lost or doubled
    // click would show here too.
    Expect(Find("Corner/Lantern")->IsActiveSelf(), "three clicks to leave the lantern hung");
    co_await DragSlider(player.Right, Find<UiSlider>("Corner/Menu"));
    player.Shot("laser");
}

VESSEN_SCENARIO(HandsSummon, .Name = "hands-summon", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    const Ref<KVRInteractable> plum = Find<KVRInteractable>("Corner/Plum");
    Hand& hand = player.Right;
    co_await Wait(0.5f);
    co_await player.Teleport(Vector3(1.8f, 0.0f, 1.0f));
    co_await player.Face(plum);
    co_await hand.PointAt(plum);
    // With the plum out of reach, closing the hand takes aim at it, and the trigger then calls it.
    // The hand stays closed, ready to catch it.
    co_await hand.Squeeze();
    Expect(hand.InGame().GetComponentInChildren<SummonGesture>()->CurrentTarget() == Find<SummonTarget>("Corner/Plum"),
           "the plum to be aimed at");
    player.Shot("aimed");
    co_await hand.PullTrigger();
    co_await WaitUntil([&] { return hand.Held() == plum; }, "the hand to catch the plum", 1.1f);
}

}
