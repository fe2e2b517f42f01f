/*
 * Plays the prototype scenes through as a player would, checking at each stage that the scene has
 * responded before going on. The narrated scenes are followed through one shared dialogue panel: a
 * scenario waits for a line by its opening words, then presses the button or does what the line
 * asks. The order is therefore that of the narration, and a step taken early would leave a later
 * wait to time out. The walk through the garden door is shared by the demo, which leads into it,
 * and by the scenario that starts there.
 */
#include "core/assistants/Assistant.h"
#include "core/assistants/CloneLengthControl.h"
#include "core/hud/TextCard.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBlock.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/menus/PauseMenu.h"
#include "game/platforms/PlatformManager.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "prototype/scenarios/IntroAudioTests.h"
#include "prototype/scenarios/SamplerDemoFlow.h"
#include "prototype/setup/LilypadCloneCancel.h"
#include "prototype/setup/MapHub.h"
#include "script/Cloning.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

constexpr std::string_view DemoScene = "Assets/Prototype/Demo";

DialogueScroller& Panel() {
    return *DialogueScroller::Instance();
}

// Looks at the newest line alone, by its opening words, and counts it as shown only while the
// canvas is active. The test for emptiness has to come first, as back() on an empty list is
// undefined.
bool Shows(std::string_view start) {
    return !Panel().Lines.empty() && Panel().Lines.back().Text.starts_with(start) &&
           Panel().CanvasObject->IsActiveSelf();
}

// Inactive children are searched too, so the component is found even while the object that carries
// it is switched off.
EnableControlsInfo& Controls(bool left) {
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    return *(left ? rig.LeftHand : rig.RightHand)->GetComponentInChildren<EnableControlsInfo>(Inactive::Include);
}

/// Waits for a narration line to wait on the button, and presses it.
Routine Acknowledge(Player& player, std::string_view start, std::string_view shot = {}) {
    // Showing the line is not enough: the press has to wait until the panel asks for the button.
    co_await WaitUntil([start] { return Shows(start) && Panel().IsWaitingForButton(); },
                       fmt::format("the line [{}] to wait for the button", start).c_str(), 12.0f);
    co_await Wait(0.5f);
    if (!shot.empty())
        player.Shot(shot);
    co_await player.Right.Press(Button::Primary);
    // Either outcome will do: the panel moves on to another line or closes, or the same line stays
    // up and no longer waits.
    co_await WaitUntil([start] { return !Shows(start) || !Panel().IsWaitingForButton(); },
                       "the press to finish the line", 2.0f);
}

// For lines that are answered by doing what they say. No button is pressed here, so the caller has
// to carry out the instruction next.
Routine AwaitInstruction(std::string_view start) {
    co_await WaitUntil([start] { return Shows(start); }, fmt::format("the instruction [{}]", start).c_str(), 12.0f);
}

// The text must match in full, and the card must be active along with all its parents, so a card
// under a hidden parent is not taken for a warning.
bool WarningShown(std::string_view text) {
    return std::ranges::any_of(FindObjectsOfType<TextCard>(), [text](const Ref<TextCard>& card) {
        return card->GetGameObject().IsActiveInHierarchy() && card->Text->Text() == text;
    });
}

/// Tries to teleport while a clone is recorded, and finds the warning.
Routine TryToTeleport(Player& player) {
    // The stick is pushed forward, the gesture that would aim a teleport outside a recording. The
    // wait ends at once if a warning is already up, so two tries need time between them.
    co_await player.Right.Flick({0.0f, 1.0f}, 0.2f);
    co_await WaitUntil([] { return WarningShown(SamplerDemoFlow::TeleportWarning); }, "the teleport warning", 1.0f);
}

/// Takes up what was held still, and lets it go: it falls.
Routine LiftAndLetGo(Player& player, Ref<GameObject> held) {
    co_await player.Right.Grab(held);
    // Lifts by 0.2 and draws back by 0.2, so that the object is not let go just where it was held.
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.2f + Axis::Back * 0.2f);
    co_await player.Right.Release();
    // Measured after the release, at the raised height. As the lift was 0.2 and the fall must
    // exceed 0.3, sinking back to the old height is not enough: something held at 1.0 and lifted
    // to 1.2 must end below 0.9.
    const float heldAt = held->GetTransform().Position().y;
    co_await Wait(1.5f);
    Expect(held->GetTransform().Position().y < heldAt - 0.3f, "what was held still to fall once let go");
}

/// Carries a token and lets it drop just above where it goes.
Routine LayIn(Hand& hand, Ref<GameObject> token, Spot place) {
    co_await hand.Grab(token);
    // Stops 0.04 above the place, so the token drops the last bit by itself instead of being
    // pushed into what lies below.
    co_await hand.Carry(place + Vector3(0.0f, 0.04f, 0.0f), 0.6f);
    co_await hand.Release();
    co_await hand.Rest();
    // Lets the token settle before the caller checks what it set off.
    co_await Wait(0.5f);
}

int LoopLength(const Ref<Assistant>& clone) {
    return clone->Playback()->Loop().TotalLength;
}

/// From the rug, where the intro's way begins, along it through the garden door and into the hub.
Routine PlayIntro(Player& player) {
    // All points of the walk are given in the frame of the "Intro" object, z running along the
    // way, so the same numbers serve wherever that object stands and whichever way it faces.
    const Ref<Transform> way = &Find("Intro")->GetTransform();
    const auto along = [way](float x, float y, float z) { return way->TransformPoint({x, y, z}); };
    const Ref<TeleportTool> teleporter = RealPlayer::Instance()->GetComponent<TeleportTool>();
    // The tools are looked at one step later, once the intro has had a chance to switch them off.
    co_await WaitSteps(1);
    Expect(!teleporter->IsEnabled() && !Cloning().IsEnabled(), "the intro to take the tools away");

    co_await player.LookAt(along(0.0f, 1.2f, 4.0f));
    co_await Acknowledge(player, "Push a thumbstick forward", "intro-teleport");
    // The teleporter comes back after the first line is acknowledged, and the teleport that
    // follows cannot work without it.
    co_await WaitUntil([teleporter] { return teleporter->IsEnabled(); }, "the teleporter to be given back", 1.0f);
    co_await player.Teleport(along(0.0f, 0.0f, 1.75f));
    co_await Acknowledge(player, "Well done.");
    co_await player.Teleport(along(0.0f, 0.0f, 2.9f));
    co_await Acknowledge(player, "Whatever is loose");
    co_await player.WalkTo(along(0.0f, 0.0f, 3.55f));
    co_await player.LookAt(along(0.2f, 1.3f, 4.0f));
    co_await Acknowledge(player, "Take the brass handle", "intro-door");

    // The knob on this side of the leaf, which hangs on the left post.
    co_await player.Right.Grab(along(0.4f, 1.05f, 3.94f));
    co_await Acknowledge(player, "That's it.");
    // The pivot is the left post at x = -0.54, so the knob at x = 0.4 swings on a radius of 0.94
    // m. A turn of 45 degrees moves the hand along an arc of about 0.74 m.
    co_await player.Right.Swing(along(-0.54f, 1.05f, 4.0f), Axis::Up, -45.0f, 1.0f);
    co_await player.Right.Release();
    co_await player.Right.Rest();
    player.Shot("intro-door-open");
    // The leaf hangs at z = 4.0, so this ends 0.35 m beyond the doorway, and crossing it is what
    // opens the hub.
    co_await player.WalkTo(along(0.0f, 0.0f, 4.35f));
    co_await WaitUntil([] { return Scenes::Find("Main") && PlatformManager::Instance(); }, "the hub to open", 5.0f);
    // Both names are checked because this routine is run from either scene. The points along the
    // way are not used after this, since the scene they were measured in is gone.
    Expect(!Scenes::Find("Intro") && !Scenes::Find("Demo"), "the hub to open alone, in place of where the intro began");
    co_await Wait(3.0f);
    player.Shot("intro-hub");
}

}

// Follows the lessons in their order: acknowledging, the menu, a first clone, a longer second
// clone, deleting it, and then the bud that leads into the intro. Each control is checked before
// its lesson as well as during it, so a control given too early fails too.
VESSEN_SCENARIO(Demo, .Name = "demo", .StartScene = DemoScene) {
    const Ref<SamplerDemoFlow> demo = FindObjectOfType<SamplerDemoFlow>();
    Expect(static_cast<bool>(demo), "the demo's flow");

    co_await WaitUntil([] { return Shows("Before starting"); }, "the demo to begin", 5.0f);
    Expect(Controls(false).IsHighlightOn(), "the right [A] to be lit");
    Expect(!Cloning().IsEnabled(), "the clone button to wait for its lesson");
    co_await Acknowledge(player, "Before starting", "before-starting");
    // The highlight belongs to the first line and must end with it, though the next line waits on
    // the same button.
    Expect(!Controls(false).IsHighlightOn(), "the right [A] to go out");
    co_await Acknowledge(player, "Please note!");

    co_await AwaitInstruction("Press the [menu] button");
    Expect(Controls(true).IsHighlightOn(), "the left menu button to be lit");
    player.Shot("menu-lesson");
    co_await player.Left.Press(Button::Menu);
    co_await WaitUntil([] { return Controls(true).IsControlDisplayOn(); }, "the controls to show", 1.0f);
    player.Shot("controls-shown");
    co_await Wait(1.0f);
    // Opening the menu is half of the lesson. The line has to stay up for the second press, which
    // closes it.
    Expect(Shows("Press the [menu] button"), "the lesson to wait for the controls to be hidden again");
    co_await player.Left.Press(Button::Menu);
    co_await WaitUntil([] { return !PauseMenu::Instance()->IsGamePaused(); }, "the menu to close", 1.0f);

    co_await Acknowledge(player, "In Vessen, you can create clones");
    co_await AwaitInstruction("Tap [X]");
    Expect(Cloning().IsEnabled(), "the clone button to be given");
    co_await StartRecording(player);
    // The line must still be the newest while its canvas is hidden. Testing for !Shows alone would
    // also accept a newer line that had taken its place.
    co_await WaitUntil(
        [] { return Panel().Lines.back().Text.starts_with("Tap [X]") && !Panel().CanvasObject->IsActiveSelf(); },
        "the instruction to clear as the recording begins", 1.0f);
    co_await TryToTeleport(player);
    player.Shot("teleport-warning");
    // Time for the first warning to go, so that the second try has to raise one of its own.
    co_await Wait(3.5f);
    co_await TryToTeleport(player);
    // Warnings and waiting must not move the demo on: the next line is due when the recording is
    // finished.
    Expect(!Shows("You can create many"), "the demo to wait for the recording's end");
    co_await FinishRecording(player);
    const Ref<Assistant> first = NewestClone();

    co_await Acknowledge(player, "You can create many clones");
    co_await Acknowledge(player, "You can also change the length");
    co_await AwaitInstruction("Hold the [X] button");
    co_await ChooseLength(player, 1);
    // Gives the demo time to react wrongly: a length of 1 is a change, but not the one the lesson
    // asks for.
    co_await Wait(1.0f);
    Expect(Shows("Hold the [X] button"), "a length of 1 to keep the demo waiting");
    co_await ChooseLength(player, 4);
    co_await AwaitInstruction("Now tap [X] again");
    player.Shot("length-chosen");
    // A step to the side, so that the two clones stand apart.
    co_await player.WalkTo(Vector3(0.9f, 0.0f, 0.3f));
    co_await StartRecording(player);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f, 1.0f);
    co_await FinishRecording(player);
    const Ref<Assistant> second = NewestClone();
    // Were no clone made, the newest would still be the first one, and the length check and the
    // deletion below would act on it.
    Expect(second != first, "a second clone");
    // The first clone was recorded before any length was chosen, the second with 4 measures, so
    // the starting length has to be 2.
    ExpectEqual(LoopLength(second), 2 * LoopLength(first), "the second loop's length, in frames");

    co_await Acknowledge(player, "The new clone has a loop", "two-clones");
    co_await AwaitInstruction("To delete a clone");
    Expect(Controls(true).IsHighlightOn(), "the left [Y] to be lit");
    co_await player.WalkTo(Vector3(0.6f, 0.0f, 1.1f));
    // Facing the second clone picks it out for the deletion, as the first still stands in the
    // room.
    co_await player.Face(second->Rig().Head);
    co_await DeleteClone(player, second);
    // The reference would turn false had the wrong clone been deleted.
    Expect(static_cast<bool>(first), "the first clone to stay");
    co_await Acknowledge(player, "Clones will be your most powerful allies");
    co_await Acknowledge(player, "When you're ready", "the-end");
    // A couple of steps for the flow to run out after its last line, so that no coroutine of it is
    // left.
    co_await WaitSteps(2);
    Expect(demo->RunningCoroutines().empty(), "the demo to have ended");
    ExpectEqual(Assistant::AllAssistants().size(), 1u, "the clones left");

    // The globe's bud opens the way on, which begins the intro.
    const Ref<GameObject> bud = Find("Bud/Lit");
    // Back to the middle of the play space first, for room to walk on the way.
    co_await player.WalkTo(player.Room().Position());
    co_await player.Teleport(Vector3(1.75f, 0.0f, 2.75f));
    co_await player.Face(bud);
    co_await player.Right.Reach(bud);
    co_await WaitUntil([] { return Find("Intro")->IsActiveSelf(); }, "the bud to open the way", 1.0f);
    // The right hand has to be free again, since the intro uses it for the door.
    co_await player.Right.Rest();
    co_await PlayIntro(player);
}

// Starts straight at the rug, so the walk can be checked without playing the demo first.
VESSEN_SCENARIO(Intro, .Name = "intro", .StartScene = "Assets/Prototype/Intro") {
    co_await PlayIntro(player);
}

}

namespace vessen::inline script {

VESSEN_SCENARIO(MapHubTreasure, .Name = "map-hub", .StartScene = "Assets/Prototype/MapHub") {
    const Ref<MapHub> hub = Find<MapHub>("MapHub");
    co_await player.WalkTo(Vector3(-0.5f, 0.0f, 0.5f));
    co_await player.Left.Pull(Find<KVRLever>("LeftLever"));
    co_await player.Left.Rest();
    // Being hidden and being out of the hand's reach are separate states, and one lever may change
    // neither.
    Expect(!hub->IsRevealed() && !hub->Treasure->CanBeGrabbed, "one symbol to leave the treasure hidden");
    co_await player.WalkTo(Vector3(0.5f, 0.0f, 0.5f));
    co_await player.Right.Pull(Find<KVRLever>("RightLever"));
    co_await player.Right.Rest();
    Expect(hub->IsRevealed(), "both symbols to reveal the treasure");
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.8f));
    co_await player.LookAt(Find("MapHub/Stone/Slab"));
    // The slab is given time to finish turning before the shot and before the cup is taken from
    // the stone.
    co_await Wait(8.5f);
    player.Shot("turned");

    co_await LiftAndLetGo(player, Find("MapHub/Stone/Cup"));
}

VESSEN_SCENARIO(SoundTest, .Name = "sound-test", .StartScene = "Assets/Prototype/AudioRoom") {
    co_await WaitSteps(1);
    // Both takes are checked, since the two being active together would be wrong as well.
    Expect(Find("Gramophone/Clear")->IsActiveSelf() && !Find("Gramophone/Muffled")->IsActiveSelf(),
           "the clear take to play");
    Expect(Find("DialogueBox")->IsActiveSelf(), "the notice to be up");
    co_await player.WalkTo(Vector3(0.5f, 0.0f, 0.6f));
    co_await player.Right.Pull(Find<KVRLever>("Lever"));
    // The hand rests once the player stands in the full room.
    co_await WaitUntil([] { return Scenes::Find("FullRoom") && Scenes::Find("FullRoom")->IsLoaded(); },
                       "the full room to open", 5.0f);
    Expect(!Scenes::Find("AudioRoom"), "the full room to open alone");
    // The player is placed at the start a step after the scene has loaded, so the position is
    // compared after that.
    co_await WaitSteps(1);
    ExpectNear(RealPlayer::Instance()->GetTransform().Position(),
               Find(IntroAudioTests::FullRoomStart)->GetTransform().Position(), 0.01f,
               "the player to stand at the full room's start");
    co_await player.Right.Rest();
    player.Shot("full-room");
}

// Tries the tokens in the wrong order first, puts the second one back, and then lays them in the
// right order, so the same token in the same slot is seen both to do nothing and to work.
VESSEN_SCENARIO(Floorboards, .Name = "floorboards", .StartScene = "Assets/Prototype/Floorboards") {
    const Ref<GameObject> slot = Find("Bench/Slot");
    const Ref<GameObject> first = Find("Bench/Level1Token"), second = Find("Bench/Level2Token");
    // Made from the position and not from the token, so it stays where the token first lay while
    // the token itself is carried about.
    const Spot secondHome = second->GetTransform().Position();
    co_await WaitUntil([] { return Shows("Two tokens lie"); }, "the tutorial line", 7.0f);
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.3f));
    co_await player.LookAt(slot);
    player.Shot("floorboards");

    co_await LayIn(player.Right, second, slot);
    co_await Wait(1.0f);
    // Compared with exactly zero: boards that have not been touched have not moved at all.
    Expect(Shows("Two tokens lie") && Find("Puzzle/LeftBoards")->GetTransform().LocalPosition().x == 0.0f,
           "token 2 to mean nothing before token 1");
    co_await LayIn(player.Right, second, secondHome);

    co_await LayIn(player.Left, first, slot);
    co_await WaitUntil([] { return Shows("The boards ahead part"); }, "the boards to part", 2.0f);
    // The line comes as the boards begin to part, so the puzzle gets this long to rise above 0.3
    // before its height is checked.
    co_await Wait(3.6f);
    co_await player.LookAt(Find("Puzzle"));
    player.Shot("floorboards-puzzle");
    Expect(Find("Puzzle/Gears")->GetTransform().LocalPosition().y > 0.3f, "the puzzle to rise between the boards");

    co_await LayIn(player.Right, second, slot);
    co_await WaitUntil([] { return Shows("Ahoy up there"); }, "the character to come in", 2.0f);
}

VESSEN_SCENARIO(Promo, .Name = "promo", .StartScene = "Assets/Prototype/Promo") {
    // Two steps for the scene to apply its filming setup, which the checks below then read.
    co_await WaitSteps(2);
    const Ref<RealPlayer> real = RealPlayer::Instance();
    Expect(!real->GetComponent<CloneLengthControl>()->IsEnabled() &&
               !Find("Player/Tracking/Camera/DeveloperHud")->IsActiveSelf(),
           "filming to take the length selector and the HUD away");
    // A property block overrides the material for this renderer alone. That one is set is checked,
    // not which colour it holds.
    Expect(Find<Renderer>("Player/Tracking/RightHand/Look/Model")->HasPropertyBlock(), "the hands to take one colour");

    co_await player.WalkTo(Vector3(-1.2f, 0.0f, 1.4f));
    co_await player.LookAt(Find("Pad"));
    co_await player.Right.Grab(Find("Pad"));
    // The right hand keeps hold of the pad while the other presses the clone button, which has to
    // bring the warning and no recording.
    co_await OffHand(player).Press(Button::Primary);
    co_await WaitUntil([] { return WarningShown(LilypadCloneCancel::Warning); }, "the lily pad warning", 1.0f);
    Expect(!Cloning().IsRecording(), "no clone to be recorded while a pad is held");
    player.Shot("promo-pad");
    co_await player.Right.Release();
    co_await player.Right.Rest();

    co_await player.WalkTo(Vector3(0.5f, 0.0f, 0.6f));
    co_await LiftAndLetGo(player, Find("Cup"));
}

}
