/*
 * Plays the nursery through as a player would and checks each puzzle on the way. The clock puzzle
 * comes first: its pedestal records the player, and the clone's pull opens the gate to the gloves.
 * The gloves switch cloning on, which the flood gates need, since two recorded clones and the
 * player hold three levers at once. Levers are worked along a LeverArc, which turns a hinge's
 * present angle into a path for the hand.
 */
#include "Nursery.h"

#include "scenarios/Tutorial.h"

#include "core/audio/FmodEvents.h"
#include "core/clock/LoopingManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Renderer.h"
#include "game/story/TutorialPuzzles.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

Ref<TutorialPuzzle1> Pedestal() {
    return Find<TutorialPuzzle1>("Nursery/ClockPuzzle");
}

Ref<TutorialPuzzle2> FloodGates() {
    return Find<TutorialPuzzle2>("Nursery/FloodGates");
}

Ref<KVRLever> GateLever(int number) {
    return Find<KVRLever>(fmt::format("Nursery/FloodGates/Gate{}/Lever", number));
}

// Turns a point 5.5 along z about the vertical by the gate's own angle: gate 2, at 45 degrees,
// gives about (3.89, 0, 3.89). The number picks the array entry directly, so it must be 1, 2 or 3.
Vector3 BeforeGate(int number) {
    const float degrees = std::array{67.0f, 45.0f, 23.0f}[number - 1];
    return Euler(0.0f, degrees, 0.0f) * Vector3(0.0f, 0.0f, 5.5f);
}

// Takes a snapshot in world space, as the hinge's anchor and axis are local to its transform. The
// arc doesn't follow the lever afterwards, so it is taken just before the hand moves.
LeverArc LeverArc::Of(const KVRLever& lever) {
    const HingeJoint& hinge = *lever.Hinge;
    const Transform& arm = hinge.GetTransform();
    LeverArc arc;
    arc.Pivot = arm.TransformPoint(hinge.Anchor());
    arc.Axis = arm.TransformDirection(hinge.Axis());
    arc.Knob = LeverKnob(lever)->GetTransform().Position();
    // Only the travel still left counts: a hinge at 10 degrees with a maximum of 60 gives an arc
    // of 50, which ends at the stop wherever the lever began.
    arc.Degrees = lever.TravelMax() - hinge.Angle();
    return arc;
}

namespace {

/// What the clone behind the wall is to do: the player pulls the lever's reflection in the wall, in the air before it.
Routine PullTheReflection(Player& player, const KVRLever& lever) {
    const float wall = Pedestal()->Loc_Wall->Position().z;
    const LeverArc arc = LeverArc::Of(lever);
    // Reflects a point in the plane z = wall and leaves x and y alone: with the wall at 6, a knob
    // at z 6.4 is reached for at 5.6.
    const auto mirrored = [wall](Vector3 point) { return Vector3(point.x, point.y, 2.0f * wall - point.z); };
    Hand& hand = player.Right;
    co_await hand.Reach(mirrored(arc.Knob), 0.6f);
    co_await hand.Squeeze();
    // Each point of the true arc is mirrored in turn, so the hand traces the reflection of the
    // knob's whole path and not just of its ends.
    co_await hand.Follow([&](float t) { return mirrored(arc.At(t)); }, 0.5f);
    co_await hand.Release();
    co_await hand.Rest();
}

/// Takes the knob and holds the lever at the end of its travel, against its spring.
Routine PullAndHold(Hand& hand, const Ref<KVRLever>& lever) {
    const LeverArc arc = LeverArc::Of(*lever);
    co_await hand.Grab(arc.Knob);
    co_await hand.Swing(arc.Pivot, arc.Axis, arc.Degrees, 0.5f);
    // Returns with the hand still closed on the knob; the caller decides when to let go.
    Expect(lever->CurrentLeverPosition == KVRLever::LeverPosition::On, "the flood gate's lever to be held on");
}

/// A clone that holds one gate for most of each loop, recorded so that it keeps time with the clone before it.
Routine RecordAGateKeeper(Player& player, int gate, Ref<Assistant> keepTimeWith) {
    co_await player.Teleport(BeforeGate(gate));
    co_await player.Face(GateLever(gate));
    // The first keeper has no clone to follow and starts at once. The next starts 12 frames before
    // the other's loop ends, so at frame 238 of a loop of 250.
    if (keepTimeWith)
        co_await WaitForLoopFrame(keepTimeWith, keepTimeWith->Playback()->Loop().TotalLength - 12);
    const size_t before = Assistant::AllAssistants().size();
    co_await StartRecording(player);
    co_await PullAndHold(player.Right, GateLever(gate));
    // The lever is held until the recording has stopped, so that letting go of it isn't part of
    // what the clone repeats.
    co_await WaitUntil([] { return !Cloning().IsRecording(); }, "the recording to end by itself", 6.0f);
    co_await player.Right.Release();
    co_await player.Right.Rest();
    co_await WaitUntil([before] { return Assistant::AllAssistants().size() > before; }, "the clone to appear");
}

}

Routine SolveTheNursery(Player& player) {
    const Ref<TutorialPuzzle1> pedestal = Pedestal();
    Expect(!Cloning().EnableCloning, "no cloning before the gloves");
    for (const Vector3& place : {Walkway, OnTheWay, OnTheRug})
        co_await player.Teleport(place);
    co_await player.Face(Vector3(4.3f, 1.2f, 7.5f));
    Expect(pedestal->PlayerInRecordingArea(), "the player to stand in the pedestal's area");
    player.Shot("on-the-rug");

    // The chime comes 1.5 s before the pedestal's hand is round; the recording begins on the turn.
    const int period = pedestal->RecordingPeriod();
    // Only the first chime is kept, with its frame read inside the callback, as the sound starts.
    // The subscription is declared after the values its lambda refers to, so it is destroyed
    // before them.
    std::optional<int> chimed;
    const ScopedSubscription ears = Service<AudioSystem>().OnStarted.Subscribe([&](const EventInstance& sound) {
        if (!chimed && sound.Description()->Path == FmodEvents::Platforms_Tutorial_GlovesStartRecording)
            chimed = LoopingManager::Instance().ProgressWithinPeriod(period, 0);
    });
    co_await WaitUntil([&] { return chimed.has_value(); }, "the chime", 20.0f);
    // With a period of 500 steps and 75 steps to 1.5 s, the chime would be due at frame 425.
    ExpectEqual(*chimed, period - StepsFor(1.5f), "the frame of the chime in the pedestal's cycle");
    co_await WaitUntil([] { return Cloning().IsRecording(); }, "the pedestal to record", 2.0f);
    // Progress wraps to 0 on the turn, so this holds only if the wait above ends in the very step
    // that the recording begins.
    ExpectEqual(LoopingManager::Instance().ProgressWithinPeriod(period, 0), 0, "the frame of the turn");
    player.Shot("recording");
    const Ref<TutorialPuzzle1_DoorLever> door = Find<TutorialPuzzle1_DoorLever>("Nursery/ClockPuzzle/DoorLever");
    co_await PullTheReflection(player, *door->Lever);
    Expect(!door->IsOpened(), "the lever to stay where only the clone reaches");

    co_await WaitUntil([] { return !Assistant::AllAssistants().empty(); }, "the mirrored clone", 6.0f);
    co_await player.LookAt(Vector3(4.3f, 1.2f, 7.6f));
    co_await WaitUntil([&] { return door->IsOpened(); }, "the clone to pull the lever", 6.0f);
    co_await Wait(0.4f);
    Expect(!pedestal->ClockCloningActive, "the pedestal to stop once the gate is open");
    player.Shot("the-clone-pulls");
    co_await Wait(2.0f);

    co_await player.Teleport(BeforeTheGate);
    co_await player.Teleport(BehindTheGate);
    const Ref<KVRInteractableItem> gloves = Find<KVRInteractableItem>("Nursery/ClockPuzzle/Gloves");
    co_await player.Face(gloves);
    player.Shot("gloves");
    co_await player.Right.Grab(gloves);
    co_await WaitUntil([] { return Cloning().EnableCloning; }, "the gloves to go on");
    co_await player.Right.Release();
    co_await player.Right.Rest();
    co_await Wait(2.5f);
    co_await player.LookAt(OffHand(player).Position());
    player.Shot("press-to-clone");

    co_await player.Teleport(BeforeTheGate);
    co_await RecordAGateKeeper(player, 1, {});
    // Taken now, because after the next recording the newest clone is the second keeper.
    const Ref<Assistant> first = NewestClone();
    co_await RecordAGateKeeper(player, 2, first);
    Expect(!FloodGates()->IsLocked(), "the gates to wait for the third");

    co_await player.Teleport(BeforeGate(3));
    co_await player.Face(GateLever(3));
    // The clones loop on their own, so the player waits until both levers are on at the same
    // moment before pulling the third.
    co_await WaitUntil(
        [] {
            return GateLever(1)->CurrentLeverPosition == KVRLever::LeverPosition::On &&
                   GateLever(2)->CurrentLeverPosition == KVRLever::LeverPosition::On;
        },
        "both clones to hold their gates", 8.0f);
    co_await PullAndHold(player.Right, GateLever(3));
    co_await WaitSteps(2);
    Expect(FloodGates()->IsLocked(), "three gates held to lock");
    co_await player.LookAt(Vector3(4.3f, 0.5f, 4.2f));
    player.Shot("three-held");
    co_await player.Right.Release();
    co_await player.Right.Rest();

    co_await player.Teleport(OnTheWay);
    co_await player.LookAt(Vector3(3.6f, 0.2f, 5.6f));
    co_await WaitUntil([] { return FloodGates()->FlowPosition.CurrentValue > 1.98f; }, "the water to run through",
                       15.0f);
    // The flow value belongs to the puzzle; this reads what the last pipe's renderer was given,
    // and accepts 0.97 to 1.03.
    const float lastPipe = Find<Renderer>("Nursery/FloodGates/FinalPipe")->Properties().GetFloat("_Distance");
    ExpectNear(lastPipe, 1.0f, 0.03f, "the water at the end of the last pipe");
    player.Shot("water");
}

VESSEN_SCENARIO(Nursery, .Name = "nursery", .StartScene = MainScene, .AllRates = true, .FromTheBeginning = true,
                .Prepare = SkipTheCrossing) {
    co_await WaitForRoom();
    co_await ThroughTheBalconyDoors(player);
    co_await SolveTheNursery(player);
}

}
