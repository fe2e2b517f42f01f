/*
 * Cooks in one room with the player's own hands, to check what the pot does with chains, pairs and
 * failures, and builds a machine of clones that cooks there unattended. What a hand holds is the
 * state passed from one routine to the next: BondChain ends with its chain in the left hand and
 * BondPair with its pair in the right, and the drop that follows has to use that same hand. Both
 * scenarios begin with Arrive, since the lookups by path need the room to be standing.
 */
#include "scenarios/Kitchen.h"

#include "script/Cooking.h"

#include "core/hud/HelpBubble.h"
#include "game/bonding/CombinedObject.h"
#include "game/bonding/Knife.h"
#include "game/economy/Resource.h"
#include "game/goals/Challenges.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;
using End = BonderToothpick::End;

Ref<TransmutationStation> Cooker() {
    return Find<TransmutationStation>("Room/Cooker");
}

// The counter is "East" or "West" and the spot "Left" or "Right": PlantAt("East", "Left") looks up
// "Room/East/Bed/Left".
Ref<PluckPlant> PlantAt(std::string_view counter, std::string_view spot) {
    return PlantOn<PluckPlant>(Find<PlanterSpot>(fmt::format("Room/{}/Bed/{}", counter, spot)));
}

// Looks the toothpick up anew at each call. BondChain relies on this, as it asks for the East one
// again after carrying the first away.
Ref<BonderToothpick> ToothpickAt(std::string_view counter) {
    return Find<BonderToothpick>(fmt::format("Room/{}/Toothpicks", counter));
}

Routine Arrive(Player& player) {
    co_await WaitForRoom();
    co_await Ride(player, "Platform_Act1_LaboratoryB");
    co_await EnterRoom(player);
}

// The wait gives the pot time to finish before the caller looks at the result. ChainCooks pulls
// the lever itself instead, because it has to watch the outputs during that time.
Routine Cook(Player& player) {
    co_await player.Right.Pull(Cooker()->Lever);
    co_await Wait(2.5f);
}

Routine TakeFromLarder(Hand& hand, std::string name) {
    co_await hand.Grab(Find("Room/Larder/" + name));
    co_await hand.Reach(hand.Position() + Axis::Up * 0.4f);
}

/// Leaves a pluck fruit bonded to the second of the larder's, and that to the third, in the left hand.
Routine BondChain(Player& player, std::string second, std::string third) {
    // The right hand is filled and raised before the left one plucks, so each hand brings one
    // fruit to the first toothpick.
    co_await TakeFromLarder(player.Right, second);
    co_await Pluck(player.Left, PlantAt("East", "Left"));
    const Ref<BonderToothpick> first = ToothpickAt("East");
    co_await Skewer(player.Left, first, End::Left);
    // The left hand draws the toothpick aside by the fruit on its left end, which opens room for
    // the right hand to come down on the other end.
    co_await player.Left.Reach(player.Left.Position() + Axis::Left * 0.4f);
    co_await player.Right.Reach(Spot(first->FruitPositionRight) + Axis::Up * 0.3f);
    co_await Skewer(player.Right, first, End::Right);
    // From here the chain hangs from the right hand alone, by its second fruit. That fruit then
    // goes onto the next toothpick too, which is what links the two.
    co_await player.Left.Release();
    co_await player.Right.Reach(player.Right.Position() + Axis::Forward * 0.45f, 1.2f);
    const Ref<BonderToothpick> next = ToothpickAt("East");
    co_await Skewer(player.Right, next, End::Left);
    co_await player.Right.Reach(player.Right.Position() + Axis::Left * 0.4f);
    co_await TakeFromLarder(player.Left, third);
    co_await player.Left.Reach(Spot(next->FruitPositionRight) + Axis::Up * 0.3f);
    co_await Skewer(player.Left, next, End::Right);
    // The left hand is by now holding the third fruit, so letting go here leaves the whole chain
    // in it, as the callers expect.
    co_await player.Right.Release();
}

Routine FourthFailureHints(Player& player) {
    const Ref<Transform> spout = Cooker()->OutputSpawnLocation;
    // An empty pot is no failure.
    co_await Cook(player);
    // Hints are expected at failure 4 alone. Had the empty cook above been counted, they would
    // come at failure 3, where the check expects none.
    for (int failure = 1; failure <= 5; ++failure) {
        if (failure == 1) {
            co_await BondChain(player, "Tart", "Cut");
        } else {
            // The right plant, as BondChain plucked the left one at this counter.
            co_await Pluck(player.Left, PlantAt("East", "Right"));
        }
        // Taken before the drop empties the hand. The reference turns false once its object is
        // destroyed, which is what the check after the cook reads.
        const Ref<KVRInteractable> ingredient = player.Left.Held();
        co_await DropInto(player.Left, Cooker());
        co_await Cook(player);
        Expect(!ingredient, "what matches no recipe to be destroyed");
        // Bubbles farther than 0.5 m from the spout belong to something else and are not counted.
        const auto hints = std::ranges::count_if(FindObjectsOfType<HelpBubble>(), [&](const Ref<HelpBubble>& bubble) {
            return Distance(bubble->GetTransform().Position(), spout->Position()) < 0.5f;
        });
        ExpectEqual(hints, failure == 4 ? 1 : 0, fmt::format("the hints after failure {}", failure));
        // The hint of failure 4 has to be gone by the count for failure 5, which comes after this
        // wait and one more cook.
        co_await Wait(5.0f);
    }
}

// Searches the whole scene and not just the spout, so a leftover of the same flavor would count as
// well.
bool Exists(ResourceFlavor kind) {
    return std::ranges::any_of(FindObjectsOfType<Resource>(),
                               [kind](const Ref<Resource>& resource) { return resource->Flavor == kind; });
}

Routine ChainCooks(Player& player) {
    co_await BondChain(player, "Cut2", "Tart2");
    const Ref<Rigidbody> body = player.Left.Held()->GetRigidbody();
    // Bonded pieces must share one body: a second one among the children would mean that a piece
    // still moves by itself.
    ExpectEqual(body->GetComponentsInChildren<Rigidbody>().size(), 1u, "the bodies of a chain");
    // 3 * 0.2 + 2 * 0.05 = 0.7.
    ExpectNear(body->Mass(), 3 * 0.2f + 2 * 0.05f, 0.001f, "the mass of three fruit and two toothpicks");
    co_await player.LookAt(body);
    player.Shot("chain");
    co_await DropInto(player.Left, Cooker());
    co_await player.Right.Pull(Cooker()->Lever);
    co_await WaitUntil([] { return Exists(MedicineA); }, "the medicine");
    int steps = 0;
    // Counts fixed steps from the first output to the second. The cap of one second turns a second
    // output that never comes into a failed check instead of an endless wait.
    for (; !Exists(Mush) && steps < StepsFor(1.0f); ++steps)
        co_await WaitSteps(1);
    ExpectNear(static_cast<float>(steps) * Time::FixedDeltaTime(), 0.2f, 0.015f, "the time between outputs");
}

/// Leaves the pair in the right hand.
Routine BondPair(Player& player, std::string counter) {
    co_await Together(Pluck(player.Left, PlantAt(counter, "Left")), Pluck(player.Right, PlantAt(counter, "Right")));
    const Ref<BonderToothpick> toothpick = ToothpickAt(counter);
    co_await Skewer(player.Right, toothpick, End::Right);
    co_await Skewer(player.Left, toothpick, End::Left);
    // Both fruit are on the toothpick by now, so the right hand keeps the pair when the left lets
    // go.
    co_await player.Left.Release();
}

Routine KnifeFreesAPiece(Player& player) {
    co_await BondPair(player, "West");
    const Ref<CombinedObject> pair = player.Right.Held()->GetComponentInParent<CombinedObject>();
    // Copied while the pair exists, because the cut destroys the pair and the pieces are weighed
    // after that.
    const std::vector<Ref<GameObject>> pieces = pair->Graph.Nodes;
    const Ref<BonderToothpick> toothpick = pair->GetComponentInChildren<BonderToothpick>();
    co_await player.Right.Carry(Vector3(0.0f, 1.1f, 0.9f));
    co_await player.Left.Grab(FindObjectOfType<Knife>());
    // Read after the carry has ended: these are plain vectors and would not follow the toothpick
    // if it moved again.
    const Vector3 across = toothpick->GetTransform().Forward();
    const Vector3 hilt = toothpick->GetTransform().Position() - across * 0.2f;
    // Straight up first, so that the knife is lifted before it travels sideways to the toothpick.
    co_await player.Left.Reach(player.Left.Position() + Axis::Up * 0.5f);
    co_await Together(player.Left.Reach(hilt + Axis::Up * 0.25f), player.Left.Turn(LookRotation(across)));
    Expect(static_cast<bool>(toothpick), "the bond to hold until it is struck");
    // The hand passes from 0.25 above the toothpick's height to 0.03 below it, so the blade
    // crosses the bond on the way down.
    co_await player.Left.Reach(hilt + Axis::Down * 0.03f, 0.3f);
    Expect(!toothpick && !pair, "the blade to cut the bond");
    for (const Ref<GameObject>& piece : pieces)
        ExpectNear(piece->GetComponent<Rigidbody>()->Mass(), 0.2f, 0.001f, "a freed piece's own mass");
}

Routine BondAndPot(Player& player, std::string counter) {
    co_await BondPair(player, counter);
    co_await DropInto(player.Right, Cooker());
    // Takes the hand away from the pot within the recording, so that the clone leaves room for the
    // next one in every loop.
    co_await player.Right.Reach(player.Right.Position() + Axis::Forward * 0.6f);
}

// Stands at the counter's own z but at 0.6 of its x: a counter at x = 2 is worked from x = 1.2.
// The hands go to the two plants beforehand, so a recording started next opens with the plucking.
Routine StandAt(Player& player, std::string counter) {
    const Vector3 stand = ToothpickAt(counter)->GetTransform().Position();
    co_await player.WalkTo(Vector3(stand.x * 0.6f, 0.0f, stand.z));
    co_await player.LookAt(stand);
    co_await Together(player.Left.Reach(PlantAt(counter, "Left")->FruitPosition),
                      player.Right.Reach(PlantAt(counter, "Right")->FruitPosition));
}

}

// Makes three clones of two measures each: one cook per counter and one for the lever. Being
// equally long, their loops keep the offsets at which they were recorded, 0.7 s and 3.0 s after
// the first clone's start.
Routine BuildTheKitchensMachine(Player& player) {
    if (Cloning().MeasuresToRecord != 2)
        co_await ChooseLength(player, 2);
    co_await StandAt(player, "West");
    co_await Record(player, BondAndPot(player, "West"));
    const Ref<Assistant> first = NewestClone();
    // The second cook comes to the pot just after the first, and the lever is pulled once both have left it.
    co_await StandAt(player, "East");
    co_await WaitForLoopFrame(first, StepsFor(0.7f));
    co_await Record(player, BondAndPot(player, "East"));
    co_await player.Left.Rest();
    // The hand waits above the lever before the loop frame comes, so the recording holds little
    // besides the pull.
    co_await player.Right.Reach(Spot(Cooker()->Lever) + Axis::Up * 0.5f);
    co_await WaitForLoopFrame(first, StepsFor(3.0f));
    co_await Record(player, player.Right.Pull(Cooker()->Lever));
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.7f));
    co_await player.LookAt(Vector3(0.0f, 1.2f, -2.0f));
    co_await Together(player.Left.Rest(), player.Right.Rest());
}

// The parts share one room, so they draw on different supplies: the failures take "Tart" and "Cut"
// from the larder, the chain "Cut2" and "Tart2", and the knife works on the West counter's pair.
VESSEN_SCENARIO(BondAndCook, .Name = "bond-and-cook", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await Arrive(player);
    player.Shot("entrance");
    co_await player.LookAt(Vector3(0.0f, 1.2f, -2.0f));
    player.Shot("cooker");
    co_await player.LookAt(Vector3(0.0f, 1.2f, 2.0f));
    co_await FourthFailureHints(player);
    co_await ChainCooks(player);
    co_await KnifeFreesAPiece(player);
}

VESSEN_SCENARIO(SolveLaboratoryB, .Name = "solve-laboratory-b", .StartScene = MainScene,
                .Prepare = BeginWithRoomsOpen) {
    co_await Arrive(player);
    co_await BuildTheKitchensMachine(player);

    const Ref<ChallengeGoalAchievement> challenge = Find<ChallengeGoalAchievement>("Room/Challenge");
    const Ref<FruitCollector> collector = Find<FruitCollector>("Room/Collector");
    // A minute for the machine to get going before anything is measured.
    co_await Wait(60.0f);
    player.Shot("machine");
    // The collector may already hold tarts from that minute, so the total is judged by the
    // difference.
    const float before = collector->Resources[CookedPluckPlantFruit];
    for (int second = 0; second < 600; ++second) {
        Expect(challenge->AreAllSatisfied(), fmt::format("the challenge to be met after {} s", second));
        co_await Wait(1.0f);
    }
    // 300 in 600 s is one tart every two seconds on average. The comparison is exact, so a single
    // missed tart fails it.
    ExpectEqual(collector->Resources[CookedPluckPlantFruit] - before, 300.0f, "the tarts of ten minutes");
}

}
