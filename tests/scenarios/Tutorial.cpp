/*
 * Plays the opening from the balcony into the hub: the radio's call, the two lessons, the pulled
 * door, and the doors locking behind the player. Both scenarios share the steps up to the open
 * door and differ in how far the next teleport goes. The way in runs toward smaller z, from 13.4
 * at the hand-over, through doors near 10, to 8 or 6 inside, and the arc checks compare landings
 * on that axis. The steps build on each other, since each waits for a state that the ones before
 * it bring about.
 */
#include "scenarios/Tutorial.h"

#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/travel/TeleportTool.h"
#include "core/travel/VRTeleporter.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/props/BalconyDoor.h"
#include "game/story/BalconyRadio.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view Arrival = "Assets/Dialogue/Act1/BalconyScenes/Arrival";
/// Where the opening leaves the player, facing the doors.
constexpr Vector3 HandOver{0.0f, 0.0f, 13.4f};

std::vector<Ref<BalconyDoor>> Doors() {
    return MainSceneObjectReferences::Instance()->BalconyDoors;
}

Ref<BalconyDoor> LeftDoor() {
    return Doors().front();
}

// The offset is in the door's own space, so the point swings with the door. Call it again after
// the door may have moved; a stored result goes stale.
Vector3 Handle(const Ref<BalconyDoor>& door) {
    return door->GetTransform().TransformPoint({1.46f, 1.15f, 0.0f});
}

// Matches any part of the label, so a short phrase is enough. Inactive labels count too, and a
// bubble without a label is passed over.
bool Shown(std::string_view text) {
    return std::ranges::any_of(FindObjectsOfType<HelpBubble>(), [&](const Ref<HelpBubble>& bubble) {
        const Ref<TextBlock> label = bubble->GetComponentInChildren<TextBlock>(Inactive::Include);
        return label && label->Text().find(text) != std::string::npos;
    });
}

}

void SkipTheCrossing(const std::filesystem::path& dataFolder) {
    Files::Write(dataFolder / "Settings/VessenCoreSettings.json",
                 R"({"PlayFromBeginningOfGame": true, "SkipPreIntro": true})");
}

namespace {

/// A door in hand still stops the arc, though other things in hand do not: the way in is through it, not past it.
/// Then back to the handle, wherever the hop went.
Routine ArcAgainstTheHeldDoor(Player& player, const Ref<BalconyDoor>& door) {
    const Vector3 standing = player.Feet();
    co_await player.Left.AimArc(Vector3(-0.6f, 0.0f, 8.0f));
    const std::optional<TeleportDestination> landing = player.Left.Teleporter().Destination();
    // No landing at all passes, as does one on the balcony side, where z is greater. The arc is
    // aimed at z 8, past the doors, so reaching its target would fail.
    Expect(!landing || landing->Position.z > door->Loc_ClosedAnchor->Position().z,
           "the held door to keep the arc on the balcony");
    // Centring the stick ends the aim, which may hop the player to the landing. The wait lets that
    // finish before the right hand, still on the door, lets go and the player walks back.
    player.Left.Controller().Stick = {};
    co_await Wait(0.5f);
    co_await player.Right.Release();
    co_await player.WalkTo(standing);
    co_await player.Right.Grab(Handle(door));
}

/// From the hand-over: the first call, a teleport to the doors, and the left door pulled open.
Routine OpenTheLeftDoor(Player& player) {
    Expect(VessenLightingManager::TimeOfDay() == TimeOfDay::Night, "the opening to be at night");
    Expect(std::ranges::none_of(Doors(), [](const Ref<BalconyDoor>& door) { return door->IsOpen(); }),
           "the balcony doors to be shut");
    co_await Wait(1.0f);
    co_await player.LookAt(Spot(LeftDoor()->Loc_ClosedAnchor) + Vector3(0.15f, 0.3f, 0.0f));
    player.Shot("night");

    const BalconyRadio& radio = *BalconyRadio::Instance();
    // The queue must hold a scene before its front is read below.
    co_await WaitUntil([&] { return radio.HasNextScene(); }, "the radio to ring", 4.0f);
    ExpectEqual(radio.Queue().front().Scene->Identifier, Assets::Load<DialogueSceneAsset>(Arrival)->Identifier,
                "the first call");
    co_await player.LookAt(Spot(BalconyRadio::Instance()) + Axis::Up * 1.0f);
    player.Shot("radio");

    co_await WaitUntil([] { return Shown("Push the stick"); }, "the walking lesson", 4.0f);
    co_await player.LookAt(player.Right.Position() + Axis::Up * 0.1f);
    player.Shot("walk-hint");

    // Brings the player from z 13.4 to 11.3, near the doors, where the grabbing lesson is expected
    // in place of the walking one.
    co_await player.Teleport(Vector3(-0.2f, 0.0f, 11.3f));
    co_await WaitUntil([] { return Shown("Squeeze the grip"); }, "the grabbing lesson", 2.0f);
    co_await player.LookAt(Handle(LeftDoor()) + Axis::Up * 0.3f);
    player.Shot("grab-hint");
    co_await player.WalkTo(Vector3(-0.3f, 0.0f, 10.75f));

    const Ref<BalconyDoor> door = LeftDoor();
    co_await player.Right.Grab(Handle(door));
    co_await ArcAgainstTheHeldDoor(player, door);
    // The target is worked out once, before the hand moves, so it stays put while the handle
    // swings: 0.45 toward the balcony, the side the player stands on.
    co_await player.Right.Reach(Handle(door) + Vector3(0.1f, 0.0f, 0.45f), 0.8f);
    co_await WaitUntil([=] { return door->IsOpen(); }, "the pulled door to open", 1.0f);
    // Has to come before the release below, after which an empty hand would prove nothing about
    // the door.
    Expect(!player.Right.Held(), "the open door to leave the hand");
    co_await player.Right.Release();
    co_await player.Right.Rest();
    co_await Wait(1.0f);
    co_await player.LookAt(Vector3(0.0f, 1.4f, 9.0f));
    player.Shot("door-open");
}

// Being shut is not enough: a single door that is closed but not yet locked keeps the wait going.
bool ShutAndLocked() {
    return std::ranges::all_of(Doors(),
                               [](const Ref<BalconyDoor>& each) { return !each->IsOpen() && each->IsLocked(); });
}

}

Routine ThroughTheBalconyDoors(Player& player) {
    co_await OpenTheLeftDoor(player);

    // From about z 10.75, where the pull leaves the player, this is a hop of some 2.75 into the
    // hub.
    co_await player.Teleport(Vector3(-0.8f, 0.0f, 8.0f));
    co_await WaitUntil(ShutAndLocked, "the doors to shut and lock behind the player", 1.0f);
    Expect(MainSceneObjectReferences::Instance()->BalconyTeleportBlocker->IsActiveSelf(),
           "the arc to be kept off the balcony");
    // With the radio's call left ringing, Fennick says where the nursery is.
    co_await WaitUntil(
        [] {
            // Nothing may be playing yet, so the scene is tested before its identifier is read,
            // and the wait goes on until the right one plays.
            const Ref<DialogueSceneAsset> playing = DialogueManager::Instance()->PlayingScene();
            return playing && playing->Identifier == "chip_in_16";
        },
        "the remark that points to the nursery", 2.0f);
    co_await Wait(0.5f);
    co_await player.Face(Vector3(0.0f, 1.4f, 10.1f));
    player.Shot("doors-shut");

    // Aims back out through the shut doors. The landing is read while the stick is still held,
    // after half a second for the arc to settle.
    co_await player.Right.AimArc(Vector3(0.3f, 0.0f, 12.5f));
    co_await Wait(0.5f);
    const std::optional<TeleportDestination> landing = player.Right.Teleporter().Destination();
    // Here smaller z is the inside: a landing at 9.5 passes, the aimed 12.5 fails, and no landing
    // passes too.
    Expect(!landing || landing->Position.z < 10.0f, "the arc to stop short of the balcony");
    player.Shot("arc-kept-inside");
    // Let go only after the landing is read and the picture taken, since this ends the arc. The
    // wait leaves time for a hop before the caller goes on.
    player.Right.Controller().Stick = {};
    co_await Wait(0.5f);
}

VESSEN_SCENARIO(TutorialDoors, .Name = "tutorial-doors", .StartScene = MainScene, .AllRates = true,
                .FromTheBeginning = true, .Prepare = SkipTheCrossing) {
    co_await WaitForRoom();
    // Checked before any step moves the player, as the later places are fixed points that assume
    // this start.
    ExpectNear(player.Feet(), HandOver, 0.3f, "the player's place at the hand-over");
    co_await ThroughTheBalconyDoors(player);
}

/// One long hop from the doorway lands further in than the trigger just inside it reaches.
VESSEN_SCENARIO(TutorialDoorsFarIn, .Name = "tutorial-doors-far-in", .StartScene = MainScene, .FromTheBeginning = true,
                .Prepare = SkipTheCrossing) {
    co_await WaitForRoom();
    co_await OpenTheLeftDoor(player);
    // About 4.75 in one hop, against 2.75 in the other scenario; the doors must still shut and
    // lock within the same second.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 6.0f));
    co_await WaitUntil(ShutAndLocked, "the doors to shut and lock behind the player", 1.0f);
}

}
