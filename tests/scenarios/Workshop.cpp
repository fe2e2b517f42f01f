/*
 * Drives a simulated player through one scene, from the bench to the production corner, and checks
 * the game's state after each action. The scenario at the end awaits the routines one after
 * another, so they share one world: what one leaves lying about, playing or held is there for the
 * next. Each routine therefore puts down what it took and rests its hands before it returns.
 * Checks come in two forms: state read right after a movement, and waits on a condition where the
 * game needs time to respond. Sounds and deliveries are gathered by scoped subscriptions into
 * local lists, which are then compared whole.
 */
#include "core/audio/FmodEventEmitter.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "core/clock/LoopingManager.h"
#include "core/clock/PlatformTime.h"
#include "core/player/PlayerRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/MeshRenderer.h"
#include "game/bonding/Bond.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Resource.h"
#include "game/economy/Stockpile.h"
#include "prototype/plants/CookerPlant.h"
#include "prototype/production/Dispenser.h"
#include "prototype/production/Signals.h"
#include "prototype/toys/Accordion.h"
#include "prototype/toys/BouncyBalls.h"
#include "prototype/toys/Duplicator.h"
#include "prototype/vine/StretchSeed.h"
#include "prototype/visuals/HumanHand.h"
#include "prototype/visuals/LoopVisuals.h"
#include "script/Cloning.h"
#include "script/Scenario.h"

#include <fmt/ranges.h>

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::string_view WorkshopScene = "Assets/Prototype/Workshop";

// Searches the scene afresh on each call, so it can serve as the condition of a wait. It can't
// tell a new resource from an old one: a wait on a flavor that is already present ends at once.
bool Exists(ResourceFlavor kind) {
    return std::ranges::any_of(FindObjectsOfType<Resource>(),
                               [kind](const Ref<Resource>& resource) { return resource->Flavor == kind; });
}

/// Sweeps the saber along the bench, low enough that its blade runs through the three fruit.
Routine SweepSaber(Player& player) {
    // Looked up before the sweep and kept, so the checks below examine these same three objects
    // however bonding rearranges them.
    const std::array fruit{Find("Bench/Fruit1"), Find("Bench/Fruit2"), Find("Bench/Fruit3")};
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.3f));
    co_await player.LookAt(Find("Bench/Fruit2"));
    co_await player.Right.Grab(Find("Bench/Saber/Grip"));
    // Lifted clear of the bench, so that the blade touches nothing on the way to the row.
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.4f);
    const Vector3 row = fruit[0]->GetTransform().Position();
    // The hand, not the blade, goes here: 0.18 left of the first fruit and 0.34 short of the row.
    // The sweep of 0.96 then takes it from 0.18 before the first fruit to 0.78 beyond it.
    const Vector3 start(row.x - 0.18f, row.y + 0.02f, row.z - 0.34f);
    // Goes above the start first and then straight down, so that the blade meets the fruit only in
    // the sideways sweep.
    co_await player.Right.Reach(start + Axis::Up * 0.4f, 0.8f);
    co_await player.Right.Reach(start, 0.5f);
    player.Shot("saber-ready");
    co_await player.Right.Reach(start + Axis::Right * 0.96f, 1.4f);
    player.Shot("saber-swept");

    const Ref<CombinedObject> compound = fruit[0]->GetComponentInParent<CombinedObject>();
    Expect(static_cast<bool>(compound), "the saber to bond the first fruit");
    for (const Ref<GameObject>& piece : fruit)
        Expect(piece->GetComponentInParent<CombinedObject>() == compound, "all three fruit to be in one compound");
    // Three fruit in a row need two edges, first to second and second to third. A third edge would
    // mean that the outer two were bonded as well.
    ExpectEqual(compound->Graph.Edges.size(), 2u, "the edges of three fruit strung together");
    ExpectEqual(compound->GetComponentsInChildren<Bond>().size(), 2u, "the bonds that show them");
    // The pieces must share a single body; one left on a fruit would let it move apart from the
    // compound.
    ExpectEqual(compound->GetComponentsInChildren<Rigidbody>().size(), 1u, "the bodies of the strung fruit");
    co_await player.Right.Release();
    co_await player.Right.Rest();
}

/// Opens the cooker's lid by its knob, or shuts it, swinging it about the hinge.
Routine SwingLid(Hand& hand, Ref<CookerPlant> cooker, float degrees) {
    const Ref<Transform> lid = cooker->LidBody->GetTransform();
    co_await hand.Grab(lid->TransformPoint({0.0f, 0.075f, 0.0f}));
    co_await hand.Swing(lid->TransformPoint({0.0f, 0.0f, -0.2f}), lid->Right(), degrees, 0.8f);
    co_await hand.Release();
    // Rises off the knob, so that the hand is out of the way when the lid moves by itself.
    co_await hand.Reach(hand.Position() + Axis::Up * 0.15f);
}

// Lets the fruit fall from 0.3 above the pot's trigger instead of placing it, then waits 0.4 s so
// that it is down before the hand fetches the next.
Routine DropInPot(Hand& hand, Ref<CookerPlant> cooker, std::string_view fruit) {
    co_await hand.Grab(Find(fruit));
    co_await hand.Reach(hand.Position() + Axis::Up * 0.3f);
    co_await hand.Carry(Spot(cooker->InsideTrigger) + Axis::Up * 0.3f);
    co_await hand.Release();
    co_await Wait(0.4f);
}

/// Fills the pot with what is named, shuts the lid and waits for the dish.
Routine Cook(Player& player, Ref<CookerPlant> cooker, std::vector<std::string_view> fruit, ResourceFlavor dish) {
    // The right hand works the lid while the left fills the pot. The list of fruit is taken by
    // value because this coroutine is suspended many times while it still needs the names; the
    // names themselves are views, so their text must outlive the call, as literals do.
    co_await SwingLid(player.Right, cooker, -100.0f);
    // Angles grow more negative as the lid opens, so "below the closed angle" means open. It is
    // checked after the hand has let go, which shows that the lid stays up unaided.
    Expect(cooker->LidHinge->Angle() < CookerPlant::LidClosedAngle, "the lid to stay open");
    for (const std::string_view each : fruit)
        co_await DropInPot(player.Left, cooker, each);
    // The pot is already filled here, so this shows that filling alone doesn't start the cooker;
    // shutting the lid does.
    Expect(cooker->CurrentState() == CookerPlant::State::Ready, "the cooker to wait while its lid is open");
    co_await player.Left.Rest();
    co_await player.LookAt(Spot(cooker->InsideTrigger) + Axis::Up * 0.1f);
    player.Shot(dish == Mush ? "cooker-odd" : "cooker-full");
    co_await SwingLid(player.Right, cooker, 100.0f);
    // Capturing by reference holds across the suspension, since the cooker and the dish live in
    // this coroutine's frame until it ends.
    co_await WaitUntil([&] { return cooker->CurrentState() == CookerPlant::State::Cooking; }, "the cooker to start");
    co_await WaitUntil([&] { return Exists(dish); }, "the dish to be tossed out", 8.0f);
    // The dish appears before the lid has finished moving; this gives the lid time to pass -20
    // degrees.
    co_await Wait(0.15f);
    Expect(cooker->LidHinge->Angle() < -20.0f, "the lid to flip open as it tosses");
    player.Shot(dish == Mush ? "cooker-mush" : "cooker-tart");
    // Waiting for Ready matters twice: the pot is only expected to be empty then, and the next
    // call of Cook starts from that state.
    co_await WaitUntil([&] { return cooker->CurrentState() == CookerPlant::State::Ready; }, "the cooker to be ready");
    ExpectEqual(cooker->InsidePot().TotalCount(), 0.0f, "the pot once it has tossed");
}

// Cooks twice in the same cooker: two whole fruit for the proper dish, then a single cut one for
// Mush. The dishes must differ, because the first may still exist while the second cooks, and
// would satisfy a wait for its own flavor at once.
Routine CookBoth(Player& player) {
    const Ref<CookerPlant> cooker = Find<CookerPlant>("Kitchen/CookerSpot");
    co_await player.WalkTo(Vector3(-0.45f, 0.0f, 0.1f));
    co_await player.LookAt(Spot(cooker->InsideTrigger));
    player.Shot("cooker");
    co_await Cook(player, cooker, {"Kitchen/Larder/Fruit1", "Kitchen/Larder/Fruit2"}, CookedPluckPlantFruit);
    co_await Cook(player, cooker, {"Kitchen/Larder/Cut"}, Mush);
    co_await player.Right.Rest();
}

/// Pulls the vine out of its seed and walks it across the floor until it gives up its fruit.
Routine StretchVine(Player& player) {
    const Ref<StretchSeed> seed = Find<StretchSeed>("Vine");
    co_await player.WalkTo(Vector3(-0.75f, 0.0f, -0.85f));
    co_await player.LookAt(seed->RootNode);
    co_await player.Right.Grab(seed->RootNode);
    // Grabbing the seed's root is enough to start the vine; the hand hasn't been moved yet.
    co_await WaitUntil([&] { return !seed->Segments().empty(); }, "the vine to follow the hand", 0.1f);
    ExpectEqual(seed->Segments().size(), 1u, "the nodes of a vine just pulled");
    // The grip passes from the root to the first segment's node, so pulling on moves the vine's
    // end while the seed stays behind. The next check covers the other half of that handover.
    Expect(player.Right.Held() == seed->Segments().front().Node->Interactable, "the hand to hold the new node");
    Expect(!seed->RootNode->IsHeld(), "the seed to be free again");
    co_await player.Right.Reach(player.Right.Position() + Vector3(0.3f, 0.1f, 0.3f));
    co_await player.WalkTo(Vector3(0.2f, 0.0f, 0.1f));
    co_await player.LookAt(seed->RootNode);
    player.Shot("vine-stretched");
    Expect(seed->StretchedLength() > 1.0f, "the vine to stretch after the hand");
    co_await player.WalkTo(Vector3(1.3f, 0.0f, 1.3f));
    // The walk alone may already have pulled the vine past its limit. If it hasn't, the arm adds
    // about 0.57 m along the floor (0.4 on each of two axes).
    if (!seed->Segments().empty())
        co_await player.Right.Reach(player.Right.Position() + Vector3(0.4f, 0.0f, 0.4f));
    co_await WaitSteps(2);
    // Read again here, because the hand now holds a different object from the node it set out
    // with: the vine has been replaced by its fruit.
    const Ref<KVRInteractable> held = player.Right.Held();
    Expect(held && held->GetComponent<Resource>(), "a fruit in the hand that pulled the vine to 4 m");
    Expect(seed->Segments().empty(), "the vine to be gone");
    co_await player.Right.Release();
    co_await player.Right.Rest();
}

/// Copies the ball on the back table, takes the copy and sees it go after five seconds.
Routine Duplicate(Player& player) {
    const Ref<Duplicator> copier = Find<Duplicator>("Copier/Duplicator");
    const Ref<GameObject> ball = Find("Copier/Ball");
    co_await player.WalkTo(Vector3(0.1f, 0.0f, -0.75f));
    co_await player.LookAt(ball);
    co_await player.Left.Grab(Find("Copier/Duplicator/Gun/Grip"));
    co_await Wait(0.2f);
    // The grip is closed by now, after the 0.2 s above, so the hand's blend shape should be near
    // its closed end.
    const Ref<MeshRenderer> leftHand = Find<MeshRenderer>("Player/Tracking/LeftHand/Look/Model");
    Expect(static_cast<bool>(Find<HumanHand>("Player/Tracking/LeftHand/Look")), "the human hand on headset input");
    Expect(leftHand->BlendShapeWeight > 80.0f, "the human hand to close on the grip");
    // Lifts the gun off the table and to the side before aiming, while the ball stays where it
    // was.
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.25f + Axis::Right * 0.1f);
    co_await player.Left.PointAt(ball);
    co_await player.Left.PullTrigger();
    // Taken once the trigger pull is over, so the copy may be slightly older than this says; the
    // tolerance of 0.15 s below allows for it.
    const double madeAt = Time::Now();
    // The timer sits on a child of the copy, so the copy itself is the timer's parent. Without a
    // timer the reference stays empty and the next check reports it.
    const Ref<DuplicatedObject> timer = FindObjectOfType<DuplicatedObject>();
    const Ref<GameObject> copy = timer ? timer->GetTransform().Parent()->GetGameObject() : Ref<GameObject>();
    Expect(static_cast<bool>(copy), "the copier to copy the ball");
    Expect(!copier->IsReady(), "the copier to recharge");
    // Pulled again while the copier recharges: the count must stay at one, so this pull has to be
    // ignored, not queued.
    co_await player.Left.PullTrigger();
    ExpectEqual(FindObjectsOfType<DuplicatedObject>().size(), 1u, "the copies of a second pull within two seconds");
    co_await player.LookAt(copy);
    player.Shot("duplicate");
    co_await player.Right.Grab(copy);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.2f);
    Expect(player.Right.Held() && &player.Right.Held()->GetGameObject() == copy.Get(), "the hand to hold the copy");
    // The reference is const, so it can turn false only when the object it refers to is destroyed.
    // Holding the copy must not keep it alive.
    co_await WaitUntil([&] { return !copy; }, "the copy to vanish", 5.5f);
    ExpectNear(static_cast<float>(Time::Now() - madeAt), 5.0f, 0.15f, "the seconds that a copy lasts");
    Expect(!player.Right.Held(), "the hand to be empty once the copy has gone");
    Expect(static_cast<bool>(ball), "the original to stay");
    co_await player.Right.Release();
    co_await player.Left.Release();
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

/// Touches a pad of the piano and a bell, and plays the squeezebox.
Routine PlayInstruments(Player& player) {
    // Anything still held could strike a key or a bell and add notes to the exact counts below.
    Expect(!player.Right.Held() && !player.Left.Held(), "empty hands for the music");
    std::vector<std::string_view> heard;
    std::vector<float> tones;
    // Declared after the two lists it fills, so it is destroyed before them and the handler never
    // writes to a dead list. It listens until the routine ends, through the bell and the accordion
    // too.
    const ScopedSubscription ears = Service<AudioSystem>().OnStarted.Subscribe([&](const EventInstance& sound) {
        heard.push_back(sound.Description()->Path);
        if (sound.Description()->Path == FmodEvents::Instruments_Piano_Note_Sequential)
            tones.push_back(sound.Parameter(FmodParameters::Instruments_Piano_Note_Sequential_SequentialTone_Piano));
    });
    co_await player.WalkTo(Vector3(0.75f, 0.0f, 0.45f));
    const Ref<Transform> key = Find("Music/Piano/Keys/Key5/Pad")->GetTransform();
    co_await player.LookAt(key);
    player.Shot("piano");
    // Hovers 0.15 above the pad, dips to 0.03 and rises again, which makes one touch. Tones count
    // from zero, so the fifth key gives "[4]"; a double strike would read "[4, 4]".
    co_await player.Right.Reach(key->Position() + Axis::Up * 0.15f);
    co_await player.Right.Reach(key->Position() + Axis::Up * 0.03f, 0.15f);
    co_await player.Right.Reach(key->Position() + Axis::Up * 0.15f);
    ExpectEqual(fmt::format("{}", tones), "[4]", "the piano notes of one touch on the fifth key");

    const Ref<Transform> bell = Find("Music/Chimes/Bell2/Tube")->GetTransform();
    co_await player.LookAt(bell);
    // Comes at the tube from its left and withdraws the same way, so the hand doesn't pass through
    // it and strike twice. The count of one also covers the way back.
    co_await player.Right.Reach(bell->Position() + Vector3(-0.15f, 0.0f, 0.0f));
    co_await player.Right.Reach(bell->Position(), 0.15f);
    co_await player.Right.Reach(bell->Position() + Vector3(-0.15f, 0.0f, 0.0f));
    player.Shot("chimes");
    ExpectEqual(std::ranges::count(heard, FmodEvents::Instruments_TubularBell_E3_loud), 1, "the bells of one strike");
    co_await player.Right.Rest();

    const Ref<Accordion> accordion = Find<Accordion>("Music/Accordion");
    const Ref<AccordionKey> note = Find<AccordionKey>("Music/Accordion/Keys/Key3");
    // Half a meter in front of the accordion in its own space, with the height dropped so that the
    // target lies on the floor.
    co_await player.WalkTo(ProjectOnPlane(accordion->GetTransform().TransformPoint({0.0f, 0.0f, -0.5f}), Axis::Up));
    co_await player.LookAt(note);
    const Ref<Transform> handle = Find("Music/Accordion/Handle")->GetTransform();
    co_await player.Left.Grab(Find("Music/Accordion/Handle/Knob"));
    const Vector3 top = note->GetTransform().TransformPoint({0.0f, 0.015f, -0.1f});
    co_await player.Right.Reach(top + Axis::Up * 0.1f);
    float airiest = 0.0f, loudest = 0.0f;
    // Six strokes of 0.3 s make 1.8 s of pumping. Directions alternate, +35 then -35 degrees, so
    // an even number of strokes brings the handle back to where it began.
    const auto pump = [&]() -> Routine {
        for (int stroke = 0; stroke < 6; ++stroke)
            co_await player.Left.Swing(handle->Position(), handle->Right(), stroke % 2 == 0 ? 35.0f : -35.0f, 0.3f);
    };
    // Starts 0.3 s late, presses for 0.2 s and samples for 1.2 s, 1.7 s in all, so every sample
    // falls within the 1.8 s of pumping. The peaks are kept because a single reading could fall
    // where a stroke turns.
    const auto press = [&]() -> Routine {
        co_await Wait(0.3f);
        co_await player.Right.Reach(top + Axis::Down * 0.02f, 0.2f);
        for (int step = 0; step < StepsFor(1.2f); ++step) {
            airiest = std::max(airiest, accordion->AirFlow());
            loudest = std::max(loudest, note->Loudness());
            co_await WaitSteps(1);
        }
    };
    // Both lambdas are named locals, so their captures outlive the two coroutines that run side by
    // side here.
    co_await Together(pump(), press());
    player.Shot("accordion");
    Expect(airiest > 0.2f, "the bellows to give air while pumped");
    // The right hand hasn't moved since the sampling ended and still rests on the key; it is
    // lifted only after this check.
    Expect(note->IsPressed(), "the key to be down under the hand");
    Expect(loudest > 0.2f, "the pressed key to sound while the bellows blow");
    co_await player.Right.Reach(top + Axis::Up * 0.1f);
    Expect(!note->IsPressed(), "the key to spring back");
    co_await player.Left.Release();
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

/// Steps onto the rug, blows a ball with the right hand and throws it, and steps off again.
Routine ThrowABall(Player& player) {
    const Ref<BallToolArea> rug = Find<BallToolArea>("BallRug");
    co_await player.WalkTo(ProjectOnPlane(rug->GetTransform().Position(), Axis::Up) + Vector3(-0.2f, 0.0f, 0.2f));
    // Lets the game notice the player on the rug before the tools are looked for.
    co_await WaitSteps(2);
    Expect(rug->HasTools(*player.Right.InGame().GetComponentInParent<PlayerRig>()), "ball tools on the rug");
    co_await player.Right.Rest();
    // Set on the controller directly so that it stays down through the wait and the throw, until
    // it is zeroed below.
    player.Right.Controller().Trigger = 1.0f;
    co_await Wait(0.8f);
    const Ref<BallTool> tool = player.Right.InGame().GetComponentInChildren<BallTool>();
    const Ref<GameObject> ball = tool->GrowingBall();
    Expect(static_cast<bool>(ball), "a ball to grow while the trigger is held");
    player.Shot("ball");
    // About 0.66 m in 0.2 s, a little over 3 m/s on average. The trigger is let go right after the
    // movement, so the ball should leave with the hand's speed; resting first would lose it.
    co_await player.Right.Reach(player.Right.Position() + Vector3(-0.3f, 0.3f, 0.5f), 0.2f);
    player.Right.Controller().Trigger = 0.0f;
    co_await WaitSteps(2);
    // Three things must hold together: the ball still exists, the tool no longer counts it as
    // growing, and it moves faster than 0.5.
    Expect(ball && !tool->GrowingBall() && Length(ball->GetComponent<Rigidbody>()->Velocity()) > 0.5f,
           "the ball to fly from the hand");
    co_await player.Right.Rest();
    co_await player.WalkTo(Vector3(0.4f, 0.0f, -0.4f));
    co_await WaitSteps(2);
    Expect(!player.Right.InGame().GetComponentInChildren<BallTool>(), "the tools gone off the rug");
}

/// Records a clone that plays a piano key once a measure; it wears its loop as dots and a clock.
Routine CloneAtThePiano(Player& player) {
    const Ref<Transform> key = Find("Music/Piano/Keys/Key1/Pad")->GetTransform();
    co_await player.WalkTo(ProjectOnPlane(key->TransformPoint({0.0f, 0.0f, -0.45f}), Axis::Up));
    co_await player.LookAt(key);
    Expect(!player.Right.Held() && !player.Left.Held(), "empty hands at the piano");
    // The length must be set before recording; one measure lasts 2 s, which the frame and note
    // checks below rely on.
    co_await ChooseLength(player, 1);
    co_await player.Right.Reach(key->Position() + Axis::Up * 0.15f);
    const Ref<PlayerHandVisuals> glove = Find<PlayerHandVisuals>("Player/Tracking/RightHand");
    float wave = 0.0f;
    // The lambda is a temporary, but it lives until this whole awaited expression ends, so its
    // captures stay valid throughout the recording. The two reaches take 0.4 and 0.6 s, so the
    // wave is read one second in.
    co_await Record(player, [&]() -> Routine {
        co_await player.Right.Reach(key->Position() + Axis::Up * 0.03f, 0.4f);
        co_await player.Right.Reach(key->Position() + Axis::Up * 0.15f, 0.6f);
        wave = glove->WaveProgress();
        player.Shot("recording");
    }());
    ExpectNear(wave, 1.0f, 0.05f, "the glove's wave a second into a recording");
    co_await Wait(0.4f);
    ExpectEqual(glove->WaveProgress(), 0.0f, "the glove's wave a third of a second after recording");

    const Ref<Assistant> clone = NewestClone();
    const Ref<DotNumbering> dots = clone->GetComponentInChildren<DotNumbering>();
    const Ref<PlaybackClock> clock = clone->GetComponentInChildren<PlaybackClock>();
    ExpectEqual(dots->NumberOfMeasures(), 1, "the measures of the clone's loop");
    Expect(dots->ShownDots() && dots->ShownDots()->GetGameObject().Name() == "Dots1", "one dot for one measure");
    ExpectEqual(clock->TickCount(), 2, "the ticks of a clock of one measure");
    co_await player.Right.Rest();
    // Stands well aside of the key, so that the player can't touch it while the clone's notes are
    // counted.
    co_await player.WalkTo(ProjectOnPlane(key->TransformPoint({0.9f, 0.0f, -0.9f}), Axis::Up));
    co_await player.LookAt(clone->Rig().Head);
    // One second into a loop of 2 s, where the single dot is lit. The later wait for 0.1 s is met
    // only after the loop has wrapped round, when the dot has gone dark.
    co_await WaitForLoopFrame(clone, StepsFor(1.0f));
    player.Shot("clone-dots");
    const Ref<Renderer> dot = dots->ShownDots()->GetComponentInChildren<Renderer>();
    Expect(dot->SharedMaterial() == dots->DotLit, "the dot lit half a measure into the loop");
    co_await WaitForLoopFrame(clone, StepsFor(0.1f));
    Expect(dot->SharedMaterial() == dots->DotUnlit, "the dot dark as the loop begins again");

    std::vector<float> tones;
    const ScopedSubscription ears = Service<AudioSystem>().OnStarted.Subscribe([&](const EventInstance& sound) {
        if (sound.Description()->Path == FmodEvents::Instruments_Piano_Note_Sequential)
            tones.push_back(sound.Parameter(FmodParameters::Instruments_Piano_Note_Sequential_SequentialTone_Piano));
    });
    // Two full measures of 2 s hold two notes wherever in the loop the wait begins, as the
    // recording touches the key once. Key1 gives tone 0, hence "[0, 0]".
    co_await Wait(4.0f);
    ExpectEqual(fmt::format("{}", tones), "[0, 0]", "the clone's notes in two measures");
}

}

/// Watches the pipe pour the Sanctuary's measured second's worth of fruit, buys from the cabinet, and feeds a fruit
/// from the tub to the hopper.
Routine WorkTheProductionCorner(Player& player) {
    const Ref<Transform> mouth = Find("Shed/Production/InputPipe/Mouth")->GetTransform();
    // Between the copier's table and the rug, then round the back shelf's notice.
    co_await player.WalkTo(Vector3(0.8f, 0.0f, -0.9f));
    co_await player.Teleport(Vector3(0.8f, 0.0f, -2.45f));
    co_await player.Teleport(Vector3(0.1f, 0.0f, -2.65f));
    co_await player.LookAt(Find("Shed/Production/InputPipe"));
    // Two measures, the span after which the pipe's pattern repeats: four pours 28 frames apart
    // make 112 frames.
    const int period = 2 * LoopingManager::FramesPerMeasure();
    // Stops on the last frame of a period, so that the first step of the loop below lands on frame
    // 0 and the loop covers one whole period.
    co_await WaitUntil([&] { return PlatformTime::Instance()->CurrentFrame() % period == period - 1; },
                       "the room clock to reach a period's end", 5.0f);
    // Fruit already in the scene is noted by id first, so that only what the pipe pours from now
    // on is counted.
    std::vector<ObjectId> seen;
    for (const Ref<Resource>& fruit : FindObjectsOfType<Resource>())
        seen.push_back(fruit.Id());
    std::vector<int> frames;
    Ref<Resource> newest;
    for (int step = 0; step < period; ++step) {
        co_await WaitSteps(1);
        for (const Ref<Resource>& fruit : FindObjectsOfType<Resource>())
            if (std::ranges::find(seen, fruit.Id()) == seen.end()) {
                // Noted at once, so that each fruit is counted on the step it is first seen, while
                // it is still near the mouth.
                seen.push_back(fruit.Id());
                frames.push_back(PlatformTime::Instance()->CurrentFrame() % period);
                Expect(fruit->Flavor == FloatFruit &&
                           Distance(fruit->GetTransform().Position(), mouth->Position()) < 0.2f,
                       "a float fruit at the pipe's mouth");
                // Ends as the last fruit poured, the one of frame 84. It is then about a second
                // old and can still be grabbed.
                newest = fruit;
            }
        // Falls between the pours at frames 28 and 56.
        if (step == 40)
            player.Shot("pipe");
    }
    ExpectEqual(fmt::format("{}", frames), "[0, 28, 56, 84]", "the frames of a period at which a pipe at 1/s pours");

    // Into the hopper with the last of them, before it settles and goes.
    const Ref<OutputTracker> output = Find<OutputTracker>("Shed/Production");
    // Declared before the subscription that fills it, so that it outlives the handler. One fruit
    // must be reported once and as one, which the text "[1]" checks in full.
    std::vector<float> delivered;
    const ScopedSubscription counter = output->ResourceGeneration.Subscribe(
        output, [&](const ResourceAmount& amount) { delivered.push_back(amount.Number); });
    const Ref<GameObject> hopper = Find("Shed/Production/Hopper/Inside");
    Expect(static_cast<bool>(newest), "a fruit in the tub");
    co_await player.Right.Grab(newest);
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.25f);
    co_await player.Right.Carry(Spot(hopper) + Axis::Up * 0.2f);
    co_await player.LookAt(hopper);
    co_await player.Right.Release();
    co_await WaitUntil([&] { return !delivered.empty(); }, "the hopper to take the fruit", 1.0f);
    ExpectEqual(fmt::format("{}", delivered), "[1]", "the amounts that the hopper reported");
    co_await player.Right.Rest();

    const Ref<DispenserCabinet> cabinet = Find<DispenserCabinet>("Shed/Production/Cabinet");
    // Round the tub, in front of it.
    co_await player.Teleport(Vector3(-0.95f, 0.0f, -2.6f));
    co_await player.Teleport(ProjectOnPlane(cabinet->GetTransform().TransformPoint({0.1f, 0.0f, 0.75f}), Axis::Up));
    co_await player.LookAt(cabinet->DispenseTransform);
    // Read just before the lever is pulled, so that the difference is this sale alone: a stock of
    // 10 would have to become 8.
    const int before = Stockpile::Instance().GetResourceNumber(PluckPlantFruit);
    co_await player.Right.Pull(cabinet->Lever);
    co_await player.Right.Rest();
    co_await WaitUntil([&] { return Exists(CutPlantFruit); }, "the cabinet to drop what it sells", 2.0f);
    co_await Wait(1.2f);
    co_await player.LookAt(Spot(cabinet->GetTransform().TransformPoint({0.0f, 0.6f, 0.3f})));
    player.Shot("dispenser");
    ExpectEqual(Stockpile::Instance().GetResourceNumber(PluckPlantFruit), before - 2, "the bank after one sale");
}

// The order carries meaning. PlayInstruments counts notes exactly, so it must come before
// CloneAtThePiano leaves a clone striking a key in each measure. That clone must in turn exist
// before the wire's check at the end, which expects one at work.
VESSEN_SCENARIO(Workshop, .Name = "workshop", .StartScene = WorkshopScene) {
    co_await Wait(3.2f);
    player.Shot("arrival");
    co_await SweepSaber(player);
    co_await CookBoth(player);
    co_await StretchVine(player);
    co_await Duplicate(player);
    co_await PlayInstruments(player);
    co_await ThrowABall(player);
    co_await CloneAtThePiano(player);
    co_await WorkTheProductionCorner(player);
    const Ref<SignalWire> wire = Find<SignalWire>("Shed/Production/ClonesWire");
    // Goes back round the tub by the spot used on the way to the cabinet.
    co_await player.Teleport(Vector3(-0.95f, 0.0f, -2.6f));
    co_await player.Teleport(Vector3(1.0f, 0.0f, -2.6f));
    co_await player.LookAt(Find("Shed/Production/Board/Clones"));
    player.Shot("board");
    Expect(wire->Fill() > 0.9f, "the wire of the clones' line lit while one clone is at work");
    const Ref<PrizeBox> prize = Find<PrizeBox>("Shed/Production/Prize");
    Expect(prize->PrizeInScreen() && !prize->GrabbablePrize->CanBeGrabbed, "the cup shut in while fruit does not flow");
    // The pane's local height is 0 when shut, so this confirms by position what the check above
    // reads from state.
    ExpectNear(prize->Screen->GetTransform().LocalPosition().y, 0.0f, 0.01f, "the height of the shut pane");
}

}
