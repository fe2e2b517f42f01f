/*
 * Records clones in the playground and compares what they do with what the player did. Wave notes
 * the right hand's position at each step, and the loop routines then hold the clone's hand against
 * that list frame by frame. Other routines cover cancelling, the length selector, the wrist clock,
 * deletion and clones that work a lever or hand a ball on. The routines share the game's state,
 * that is the clones present, their numbering and the chosen length, so their order within a
 * scenario matters.
 */
#include "scenarios/Clones.h"

#include "core/assistants/AssistantTool.h"
#include "core/assistants/AssistantVisuals.h"
#include "core/assistants/CloneLengthControl.h"
#include "core/clock/LoopingManager.h"
#include "core/player/RealPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"
#include "kappel/controls/KVRLever.h"
#include "script/Cloning.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

int Frame() {
    return LoopingManager::CurrentFrame(ClockType::Global);
}

// Asks for the measure's length on each call, so no frame count here is tied to one rate.
int Measures(int count) {
    return count * LoopingManager::FramesPerMeasure();
}

size_t CloneCount() {
    return Assistant::AllAssistants().size();
}

Vector3 RightHandOf(const PlayerRig& rig) {
    return rig.RightHand->GetTransform().Position();
}

const std::string& WristText() {
    return FindObjectOfType<CloneLengthIndicator>()->TextMesh->Text();
}

/// Moves the right hand so that no two steps are alike, and notes where the game has it: now, and after each step.
Routine Wave(Player& player, int steps, std::vector<Vector3>& path) {
    const Vector3 start = player.Right.Position();
    path = {RightHandOf(*RealPlayer::Instance()->Rig)};
    for (int step = 1; step <= steps; ++step) {
        const auto t = static_cast<float>(step);
        // The steady rise in y keeps positions apart even where the sine repeats. The first step
        // adds about 0.01 in x and 0.001 in y.
        player.Right.Place(start + Vector3(0.1f * std::sin(t * 0.1f), 0.001f * t, 0.0f));
        co_await WaitSteps(1);
        // The rig's position is kept, not the one asked for. With the entry from before the first
        // step, n steps give n + 1 entries.
        path.push_back(RightHandOf(*RealPlayer::Instance()->Rig));
    }
}

Routine NothingComesOfIt(Player& player) {
    co_await player.Left.Press(Button::Primary, 0.5f);
    Expect(!Cloning().IsRecording(), "a long hold to start nothing");
    co_await StartRecording(player);
    co_await Wait(0.5f);
    co_await player.Left.Press(Button::Secondary);
    co_await Wait(4.0f);
    Expect(!Cloning().IsRecording() && CloneCount() == 0, "a cancelled recording to make no clone");

    player.Right.Controller().Connected = false;
    co_await player.Left.Press(Button::Primary);
    Expect(!Cloning().IsRecording(), "no recording without both controllers");
    // The later routines record again, so the controller has to be back, with two steps for the
    // game to take notice.
    player.Right.Controller().Connected = true;
    co_await WaitSteps(2);
}

Routine ExactLoop(Player& player) {
    const int length = Measures(2);
    std::vector<Vector3> path;
    co_await StartRecording(player);
    const int start = Frame();
    // The position at the start fills path[0], so length - 1 steps give one entry for each
    // recorded frame.
    co_await Wave(player, length - 1, path);
    Expect(Cloning().IsRecording(), "the recording to last two measures");
    co_await WaitSteps(1);
    Expect(!Cloning().IsRecording() && CloneCount() == 0, "it to stop itself, a step before its clone appears");
    co_await WaitSteps(1);
    // Clones are numbered as they are made: this first one is 0, and PaddedLoop looks for 1
    // although this one is deleted by then.
    const Ref<Assistant> clone = Find<Assistant>("AssistantPlayerRig(0)");
    ExpectEqual(clone->Recording().RecordedFrameCount(), length, "the recorded frames");
    while (Frame() < start + 11 * length) {
        // Two steps after the end of Wave the frame is start + length + 1, so the first comparison
        // is with path[1]. Equality is exact, so a drift over these ten or so loops would show.
        ExpectEqual(RightHandOf(clone->Rig()), path.at((Frame() - start) % length), "the clone's hand");
        co_await WaitSteps(1);
    }
    co_await DeleteClone(player, clone);
}

Routine PaddedLoop(Player& player) {
    constexpr int Recorded = 200;
    std::vector<Vector3> path;
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await ChooseLength(player, 4);
    co_await StartRecording(player);
    const int start = Frame();
    co_await Wave(player, Recorded - 1, path);
    co_await player.Left.Press(Button::Primary);
    Expect(!Cloning().IsRecording(), "the press that ends a recording to start no other");

    const Ref<Assistant> clone = Find<Assistant>("AssistantPlayerRig(1)");
    ExpectEqual(clone->Playback()->Loop().RecordedLength, Recorded, "the recorded frames");
    ExpectEqual(clone->Playback()->Loop().TotalLength, Measures(4), "the loop");
    // Runs through the rest of the first loop and all of the second, so the seam between the glide
    // and the recording is covered.
    while (Frame() < start + Measures(8)) {
        const int frame = (Frame() - start) % Measures(4);
        // Runs from 0 at frame 200 to almost 1 at the loop's last frame. If four measures were 600
        // frames, frame 400 would give 0.5, halfway from the last recorded place to the first.
        // Before frame 200 the value goes unused.
        const float glided =
            SmoothStep(static_cast<float>(frame - Recorded) / static_cast<float>(Measures(4) - Recorded));
        ExpectNear(RightHandOf(clone->Rig()), frame < Recorded ? path[frame] : Lerp(path.back(), path.front(), glided),
                   1e-4f, "the gliding hand");
        co_await WaitSteps(1);
    }
    co_await DeleteClone(player, clone);
}

// Its clone is left standing, so this has to come after the routines that expect to find none.
Routine MirroredLoop(Player& player) {
    std::vector<Vector3> path;
    co_await player.Right.Reach(Find("Cloning/MirrorButton/Lit"));
    Expect(Cloning().IsRecording(), "the button to start a recording");
    co_await player.Right.Reach(Vector3(0.3f, 1.2f, -0.4f));
    // Frames recorded while the hand moved away from the button come before the wave, so path[0]
    // belongs to this frame of the loop.
    const int first = Cloning().RecordingStats()->CurrentLength();
    co_await Wave(player, 100, path);
    co_await player.Left.Press(Button::Primary);

    const Ref<Assistant> clone = NewestClone();
    const Transform& otherHand = clone->Rig().LeftHand->GetTransform();
    // Mirrors across the plane z = 0: a right hand at (0.3, 1.2, -0.4) becomes a left hand at
    // (0.3, 1.2, 0.4).
    const Vector3 mirror(1.0f, 1.0f, -1.0f);
    // The clone is already gliding away from the last recorded place, hence a wider tolerance than
    // in the comparison below.
    ExpectNear(otherHand.Position(), path.back() * mirror, 0.01f, "the mirrored hand in its first padding");
    co_await WaitForLoopFrame(clone, first);
    for (const Vector3& place : path) {
        ExpectNear(otherHand.Position(), place * mirror, 1e-5f, "the mirrored hand");
        co_await WaitSteps(1);
    }
}

Routine SelectorAndClock(Player& player) {
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await player.LookAt(player.Left.Position());
    ExpectEqual(WristText(), "2", "the wrist clock");
    // Set directly rather than with Press, because the button must stay down while the hand moves.
    player.Left.Controller().Primary = true;
    co_await Wait(0.5f);
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.11f);
    player.Shot("selector");
    co_await player.Left.Reach(FindObjectOfType<SpriteSelector>());
    player.Left.Controller().Primary = false;
    co_await WaitSteps(2);
    Expect(Cloning().MeasuresToRecord == 2 && !FindObjectOfType<SpriteSelector>(),
           "a release at the centre to choose nothing");

    co_await ChooseLength(player, std::nullopt);
    co_await player.Restart();
    ExpectEqual(WristText(), "+", "the restored length");
    co_await StartRecording(player);
    for (const char* measures : {"1", "2", "4"}) {
        // Reads the clock in the middle of a measure, at 0.5, 1.5 and 2.5 measures. The third
        // reading is 4 because the count goes up through the lengths 1, 2 and 4.
        co_await WaitSteps(Measures(1) / 2);
        ExpectEqual(WristText(), measures, "the measures counted");
        co_await WaitSteps(Measures(1) / 2);
    }
    co_await player.Left.Press(Button::Secondary);
    ExpectEqual(WristText(), "+", "the wrist clock after cancelling");

    co_await player.Left.Rest();
    co_await ChooseLength(player, 1);
    // Cancels from within the start event itself. The subscription ends with this routine, so
    // Deletion can record again.
    const ScopedSubscription refusing = Cloning().OnStartRecording.Subscribe([] { Cloning().CancelRecording(); });
    co_await player.Left.Press(Button::Primary);
    ExpectEqual(WristText(), "1", "the wrist clock after a recording refused at its start");
}

Routine Deletion(Player& player) {
    const Ref<KVRInteractable> ball = Find<KVRInteractable>("Ball");
    co_await player.WalkTo(Vector3());
    co_await player.Right.Grab(ball);
    co_await player.Right.Carry(Vector3(0.2f, 1.25f, 0.5f));
    co_await player.Left.Rest();
    co_await player.LookAt(Vector3(0.0f, 1.25f, 0.5f));
    co_await StartRecording(player);
    // The centre is copied before the hand moves. The path starts there, is 0.12 higher at t = 0.5
    // and is back at t = 1.
    const auto circle = [centre = player.Right.Position()](float t) {
        return centre + 0.06f * Vector3(std::sin(t * 2.0f * Pi), 1.0f - std::cos(t * 2.0f * Pi), 0.0f);
    };
    co_await player.Right.Follow(circle, 0.7f);
    player.Shot("recording");
    co_await player.LookAt(Vector3(0.0f, 1.5f, 2.0f));
    co_await FinishRecording(player);
    const Ref<Assistant> clone = NewestClone();
    co_await player.Right.Release();
    co_await Wait(0.3f);
    player.Shot("inside");
    co_await Together(player.WalkTo(Vector3(0.5f, 0.0f, 0.7f)), player.LookAt(Vector3(-0.5f, 1.4f, -0.7f)));
    // The last frame of a one-measure loop; that length was chosen near the end of
    // SelectorAndClock.
    co_await WaitForLoopFrame(clone, Measures(1) - 1);
    Expect(ball->IsGrabbed(), "the clone to hold the ball");

    // Within reach of the clone the same button would delete it, so this shows that cancelling
    // takes precedence.
    co_await player.Left.Reach(Spot(clone->Rig().Head) + Vector3(0.1f, -0.2f, 0.15f));
    co_await StartRecording(player);
    co_await player.Left.Press(Button::Secondary);
    co_await Wait(1.0f);
    Expect(clone && !Cloning().IsRecording(), "the press that cancels a recording to delete nothing");

    player.Left.Controller().Secondary = true;
    co_await WaitSteps(3);
    Expect(static_cast<bool>(clone->GetComponent<AssistantVisuals>()->BackPlateRenderer->RedrawMaterial),
           "the clone to be marked");
    player.Shot("marked");
    player.Left.Controller().Secondary = false;
    co_await Wait(0.4f);
    player.Shot("vanishing");
    co_await player.Left.Press(Button::Secondary);
    co_await WaitUntil([clone] { return !clone; }, "the clone to disappear", 1.0f);
    co_await Wait(0.5f);
    // The clone held the ball at about 1.25 or higher, so a height below 1.1 means that it has
    // fallen.
    Expect(!ball->IsGrabbed() && ball->GetTransform().Position().y < 1.1f, "the ball to drop");
}

Routine PullOnce(Hand& hand, Ref<KVRLever> lever) {
    co_await hand.Pull(lever);
    co_await hand.Rest();
}

Routine ThrowTo(Hand& hand, Ref<KVRInteractable> ball, Vector3 target) {
    co_await hand.Grab(ball, 0.4f);
    co_await hand.Carry(Spot(ball->GetTransform().Position()) + Vector3(0.05f, 0.35f, 0.0f), 0.4f);
    co_await hand.Throw(target, 0.5f);
    co_await hand.Rest();
}

Routine CatchAndDrop(Hand& hand, Ref<GameObject> bin) {
    // The hand closes before the ball arrives and takes it as it comes.
    co_await hand.Squeeze();
    co_await WaitUntil([&] { return static_cast<bool>(hand.Held()); }, "the clone's throw to be caught", 3.0f);
    co_await Wait(0.2f);
    co_await hand.Carry(Spot(bin) + Axis::Up * 0.2f, 0.5f);
    co_await Wait(0.2f);
    co_await hand.Release();
}

bool Holds(const Assistant& clone, const KVRInteractable& item) {
    // front() needs a hand to be there, so IsGrabbed is asked first. With two hands on the item,
    // just the first is looked at.
    return item.IsGrabbed() && item.AttachedHands.front()->GetComponentInParent<Assistant>() == &clone;
}

}

Routine CloneTools(Player& player) {
    co_await player.WalkTo(Vector3());
    co_await player.LookAt(Vector3(0.0f, 1.6f, 1.0f));
    co_await SelectorAndClock(player);
    co_await Deletion(player);
}

VESSEN_SCENARIO(CloneLoop, .Name = "clone-loop", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    co_await Wait(0.5f);
    co_await NothingComesOfIt(player);
    co_await ExactLoop(player);
    co_await PaddedLoop(player);
    co_await MirroredLoop(player);
}

VESSEN_SCENARIO(CloneLever, .Name = "clone-lever", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    const Ref<KVRLever> lever = Find<KVRLever>("Lever");
    co_await player.LookAt(lever);
    co_await Record(player, PullOnce(player.Left, lever));
    const Ref<Assistant> clone = NewestClone();
    int pulls = 0;
    // Subscribed after the recording, so the player's own pull is not counted.
    const ScopedSubscription counting = lever->OnEngage.Subscribe([&] { ++pulls; });
    co_await player.WalkTo(Vector3(0.3f, 0.0f, -0.5f));
    player.Shot("appearing");
    co_await player.WalkTo(Vector3(-0.8f, 0.0f, 1.2f));
    co_await player.LookAt(Spot(clone->Rig().Head) + Axis::Down * 0.25f);
    for (int loop = 1; loop <= 10; ++loop) {
        co_await WaitForLoopFrame(clone);
        ExpectEqual(pulls, loop, "the clone's pulls");
        co_await Wait(0.6f);
        if (loop == 1)
            player.Shot("pulling");
    }
}

VESSEN_SCENARIO(CloneRelay, .Name = "clone-relay", .StartScene = "Assets/Dev/Playground", .AllRates = true) {
    const Ref<KVRInteractable> ball = Find<KVRInteractable>("Cloning/Relay/Ball");
    const Ref<GameObject> bin = Find("Cloning/Relay/Bin");
    // Copied now, because the ball moves later while these places are still used.
    const Vector3 cup = ball->GetTransform().Position(),
                  midAir = bin->GetTransform().Position() + Vector3(-0.4f, 0.1f, 0.0f);
    co_await ChooseLength(player, 4);
    co_await player.WalkTo(cup + Vector3(-0.1f, 0.0f, 0.45f));
    co_await player.LookAt(midAir);
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await Record(player, ThrowTo(player.Right, ball, midAir));
    const Ref<Assistant> thrower = NewestClone();

    co_await player.WalkTo(midAir + Vector3(0.3f, 0.0f, 0.45f));
    co_await player.LookAt(cup + Axis::Up * 0.4f);
    co_await Together(player.Right.Rest(), player.Left.Reach(midAir));
    // Starts the second recording at a known frame of the first clone's loop. With equal lengths
    // the two stay in step, so the catch can meet the throw each time round.
    co_await WaitForLoopFrame(thrower);
    co_await Record(player, CatchAndDrop(player.Left, bin));
    const Ref<Assistant> catcher = NewestClone();
    co_await player.Left.Rest();

    const auto inBin = [&] {
        return !ball->IsGrabbed() && Distance(ball->GetTransform().Position(), bin->GetTransform().Position()) < 0.06f;
    };
    co_await Together(player.WalkTo(Vector3(1.45f, 0.0f, -1.45f)), player.Left.Turn(IdentityRotation));
    co_await player.LookAt(midAir + Vector3(-0.5f, 0.0f, 0.3f));
    for (int loop = 0; loop < 100; ++loop) {
        co_await WaitForLoopFrame(thrower);
        co_await WaitUntil([&] { return Holds(*thrower, *ball); }, "the first clone to take the ball", 1.0f);
        co_await WaitUntil([&] { return !ball->IsGrabbed(); }, "it to throw", 1.0f);
        co_await Wait(0.25f);
        if (loop == 0)
            player.Shot("relay");
        co_await WaitUntil([&] { return Holds(*catcher, *ball); }, "the second clone to catch it", 1.0f);
        co_await WaitUntil(inBin, "the ball to drop into the bin", 2.0f);
    }
}

}
