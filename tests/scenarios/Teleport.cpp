/*
 * Checks in one scene that a teleport keeps a held item in place in the hand, and that flick turns
 * rotate the player about the feet. The carrying runs first and never lets go, so the turns happen
 * with the ball still held, from wherever the teleport ended.
 */
#include "core/hud/GlobalFade.h"
#include "core/travel/TeleportTool.h"
#include "core/travel/VRTeleporter.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

float HeadYaw(const Player& player) {
    return TeleportDestination::YawOf(player.HeadRotation() * Axis::Forward);
}

Routine FlickTurns(Player& player) {
    co_await player.WalkTo(player.Feet() + Vector3(0.4f, 0.0f, -0.3f));
    const Vector3 feet = player.Feet();
    // Both turns are measured against this one heading: the first must read 45 degrees, the second
    // 0 again.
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
    const auto inHand = [&] {
        return player.Right.InGame().GetTransform().InverseTransformPoint(item->GetTransform().Position());
    };
    const Vector3 before = inHand();
    // Stays infinite if the teleport event never fires, so the check below then fails.
    float drift = Infinity;
    // Measures at the moment of the teleport itself; a shift that settles afterwards would
    // otherwise go unseen.
    const ScopedSubscription onMove =
        TeleportTool::Instance()->TeleportExecuted.Subscribe([&] { drift = Distance(inHand(), before); });
    co_await player.Teleport(place);
    Expect(player.Right.Held() == item, "the item to be held after the teleport");
    ExpectNear(drift, 0.0f, 0.01f, "the item's shift in the hand");
    ExpectEqual(GlobalFade::FadeToBlack().Get(), 1.0f, "the fade");
}

}

VESSEN_SCENARIO(HandsTeleport, .Name = "hands-teleport", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    co_await Wait(0.5f);
    co_await CarryAlong(player, Find<KVRInteractable>("Ball"), Vector3(2.2f, 0.0f, -0.6f));
    co_await FlickTurns(player);
}

}
