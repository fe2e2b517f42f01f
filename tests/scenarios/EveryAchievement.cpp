#include "game/bonding/Knife.h"
#include "game/goals/PurchaseStation.h"
#include "game/plants/PlanterSpot.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Achievements.h"
#include "scenarios/Balcony.h"
#include "scenarios/EveryAchievementActThree.h"
#include "scenarios/Floating.h"
#include "scenarios/Fuel.h"
#include "scenarios/Garden.h"
#include "scenarios/Goals.h"
#include "scenarios/Hothouse.h"
#include "scenarios/Kitchen.h"
#include "scenarios/Laboratory.h"
#include "scenarios/LeanTo.h"
#include "scenarios/Lift.h"
#include "scenarios/Menus.h"
#include "scenarios/Plants.h"
#include "scenarios/Playthrough.h"
#include "scenarios/Sanctuary.h"
#include "scenarios/SinkingFeeling.h"
#include "scenarios/Study.h"
#include "scenarios/TrafficJam.h"
#include "scenarios/WaterBond.h"
#include "scenarios/WaterMedicine.h"
#include "script/Cloning.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

/// Rooms' prices, in the fruit that each asks for.
constexpr int NarrowsPrice = 30, LeanTosPrice = 15, LaboratorysPrice = 20, HothousesPrice = 10, LilyPondsPrice = 20,
              InfirmarysPrice = 30;
constexpr std::string_view StillRoom = "Platform_Act2_WaterBond", Roots = "Platform_Act1_Frog",
                           Infirmary = "Platform_Act3_WaterMedicine", Kitchen = "Platform_Act1_LaboratoryB";
/// Where each room's goal hands out its key.
const std::string GoalsPrize = "Room/Goals/Goal/Case/Reward/Prize";

/// In the room, a clone of the room's that stands on its floor: not the nursery's, which the Garden keeps.
std::vector<Ref<Assistant>> ClonesOnTheFloor() {
    std::vector<Ref<Assistant>> clones = CurrentRoom().Assistants();
    std::erase_if(clones, [](const Ref<Assistant>& clone) {
        return Length(ProjectOnPlane(clone->Rig().Head->GetTransform().Position(), Axis::Up)) > 5.0f;
    });
    return clones;
}

/// Every clone on the room's floor deleted, each late in its loop, when it stands still with its hands at rest.
Routine DeleteTheClones(Player& player) {
    co_await EnterRoom(player);
    for (const Ref<Assistant>& clone : ClonesOnTheFloor()) {
        // Within the play space, as most clones were recorded there, it is a few steps; a teleport lands no nearer than
        // half a metre.
        const Vector3 near = StepFrom(clone->Rig().Head->GetTransform().Position());
        const Vector3 inPlaySpace = player.Room().InverseTransformPoint(near);
        if (std::max(std::abs(inPlaySpace.x), std::abs(inPlaySpace.z)) < 1.2f)
            co_await player.WalkTo(near);
        else
            co_await player.Teleport(near);
        co_await player.LookAt(clone->Rig().Head->GetTransform().Position());
        // The hand waits where its neck is as it stands still, for it to come there again: one that moved on would draw
        // the hand after it.
        Hand& hand = OffHand(player);
        const auto neck = [clone] { return clone->Rig().Head->GetTransform().Position() + Axis::Down * 0.175f; };
        co_await WaitUntilStill(clone);
        co_await hand.Reach(neck());
        co_await WaitUntil([&] { return Distance(hand.Position(), neck()) < 0.1f; }, "the clone's neck at the hand",
                           30.0f);
        co_await hand.Press(Button::Secondary, 0.05f);
        co_await WaitUntil([clone] { return !clone; }, "the clone to disappear", 2.0f);
        co_await hand.Rest();
    }
    ExpectEqual(ClonesOnTheFloor().size(), size_t{0}, "the room's clones");
    co_await EnterRoom(player);
}

/// After the first act: the room filled with clones to its limit.
Routine FillTheRoots(Player& player, AchievementLog& achievements) {
    co_await WaitForTheRadioToEnd(300.0f);
    co_await EnterRoom(player);
    ExpectEqual(CurrentRoom().Name(), Roots, "the room where the first act ends");
    co_await FillTheRoom(player);
    achievements.ExpectNewlyUnlocked({"MaxClonesOnPlatform"});
}

/// Beyond the Sanctuary's first goal: its second, for the Lily Pond's key, and then the machine of its challenge in
/// place of the goals' clones, which would take its burrs.
Routine FinishTheSanctuary(Player& player, AchievementLog& achievements) {
    co_await EnterRoom(player);
    co_await FeedTheSanctuaryGoal(player, "SecondGoal");
    // North of the recorder, whose box catches an arc, both there and back to the room's middle.
    co_await TakeTheKeyToTheConsole(player, "Room/Goals/SecondGoal/Case/Reward/Prize",
                                    {{1.1f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.25f}});
    // Its shop of endless seeds takes burrs as the goals do, from the plant that the second goal's clone takes from.
    co_await DeleteTheClones(player);
    // Lobbed high over the second goal's bucket, which stands before it.
    co_await FeedTheSanctuaryGoal(player, "PackShop", 1.1f);
    co_await Unlocks(achievements, "InfinitePopPlantSeeds");
    co_await DeleteTheClones(player);
    co_await BuildTheSanctuaryMachine(player);
    co_await Unlocks(achievements, "ChallengeSanctuary");
    // The room banks by itself.
    co_await WaitUntil(
        [] { return Banked(PopPlantFruit) >= LilyPondsPrice && Banked(WaterPlantFruit) >= InfirmarysPrice; },
        "the pop fruit for the Lily Pond and the water fruit for the Infirmary", 180.0f);
}

/// A key from its goal's case thrown from the balcony's rail out over the lake, into the net below the world, which
/// sends it back to the case. It ends in the room's middle.
Routine ThrowTheKeyOutOfTheWindow(Player& player, AchievementLog& achievements, const std::string& path) {
    const Ref<KVRInteractable> key = Find<KVRInteractable>(path);
    co_await WaitUntil([key] { return key->CanBeGrabbed; }, "the key to be free to take", 90.0f);
    co_await player.Teleport(StepFrom(key->GetTransform().Position()));
    co_await player.LookAt(key);
    co_await player.Right.Grab(key);
    co_await player.Right.Rest();
    co_await GoOntoTheBalcony(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 13.6f));
    co_await player.LookAt(Vector3(0.0f, 0.0f, 30.0f));
    // Over the rail, 1 m high, on a rising arc: the deck would send it straight back.
    co_await player.Right.Throw(Vector3(0.0f, -12.0f, 19.0f), 2.0f);
    co_await player.Right.Rest();
    co_await Unlocks(achievements, "DropTokenOutWindow", 20.0f);
    co_await WaitUntil([key] { return Length(key->GetTransform().Position()) < 5.0f; }, "the key back in its case");
    co_await player.Teleport(Vector3(0.0f, 0.0f, 9.9f));
    co_await player.Teleport(Vector3(0.0f, 0.0f, 6.6f));
    co_await EnterRoom(player);
}

Routine PlayTheLilyPond(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, LilyPond);
    co_await BuildThePondMachine(player);
    co_await Unlocks(achievements, "ChallengeSinkingFeeling");
    co_await FeedThePondsGoal(player);
    co_await ThrowTheKeyOutOfTheWindow(player, achievements, "Room/Goals/Goal/Case/Reward/Prize");
    co_await TakeTheKeyToTheConsole(player, "Room/Goals/Goal/Case/Reward/Prize");
    // In the room's middle, where the floor is open all round.
    co_await EnterRoom(player);
    co_await Recentre(player);
}

/// The Still Room: its medicine C machine, to its challenge.
Routine PlayAStillRoom(Player& player, const Journey& journey, AchievementLog& achievements, std::string_view room,
                       std::string_view challenge) {
    co_await Visit(player, journey, room);
    co_await Recentre(player);
    co_await BuildTheStillRoomsMachine(player);
    co_await Unlocks(achievements, challenge);
    co_await Recentre(player);
}

/// Friday's second key, beside the Launch's on his pedestal, and the room that it opens, paid in the Sanctuary's water
/// fruit, where its machine of all three medicines is built.
Routine PlayTheInfirmary(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Ride(player, Garden);
    co_await Visit(player, journey, FuelRoom);
    co_await Recentre(player);
    // Round the clones' rounds and the beast's head, to the pedestal's other open side.
    co_await TakeTheKeyToTheConsole(
        player, "Room/WaterSpout/InfirmaryKey",
        {Vector3(0.0f, 0.0f, 1.2f), Vector3(-1.5f, 0.0f, 1.2f), Vector3(-1.5f, 0.0f, -0.2f)});
    co_await Visit(player, journey, Infirmary);
    co_await Recentre(player);
    co_await BuildTheInfirmarysMachine(player);
    co_await Unlocks(achievements, "ChallengeWaterMedicine");
    co_await Recentre(player);
}

/// In the Garden, its clones on the floor deleted: two of two measures, each bringing the collector a fruit every 4 s
/// from a plant of the first bed, meet its challenge. The nursery's clones, which the room keeps, do not count. Then
/// the Narrows' price is pumped from what they bring.
Routine MeetTheGardensChallenge(Player& player, AchievementLog& achievements) {
    co_await DeleteTheClones(player);
    co_await ChooseLength(player, 2);
    for (const std::string spot : {"Room/Bed/Middle", "Room/Bed/Right"}) {
        if (!PlantOn<PluckPlant>(Find<PlanterSpot>(spot)))
            co_await SowAt(player, spot);
        co_await HoverOver(player.Right, spot);
        co_await Wait(3.0f);
        co_await Record(player, Deliver(player.Right, spot, "Room/Collector"));
        co_await player.WalkTo(Vector3(0.0f, 0.0f, -0.3f));
    }
    co_await Unlocks(achievements, "ChallengeGarden", 60.0f);
    co_await player.LookAt(Find("Room/Goals/Board/Lines"));
    player.Shot("garden-challenge");
    co_await BankFromTheCollector(player, PluckPlantFruit, NarrowsPrice);
    co_await EnterRoom(player);
}

/// The Narrows' price from the Garden's challenge; the Study's second goal, for the Narrows' key, its endless pack,
/// whose price is cut into its collector, and the Lean-to's price, cut and pumped; and in the Narrows, the goal for the
/// Lean-to's key, and then the machine of its challenge.
Routine PlayTheNarrows(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await MeetTheGardensChallenge(player, achievements);
    co_await Visit(player, journey, Study);
    co_await player.Right.Grab(Find("Room/KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    co_await EarnTheStudysGoal(player, "Room/Goals/SecondGoal");
    co_await player.Right.Grab(Find("Room/KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    const Ref<PurchaseStation> shop = Find<PurchaseStation>("Room/Goals/PackShop");
    while (shop->Collector->Resources[CutPlantFruit] < shop->Input.Number)
        co_await CutAndCatch(player, PlantOn<CutPlant>(Find<PlanterSpot>("Room/Bed/Middle")), shop->Collector);
    co_await player.Right.Release();
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await BuyTheEndlessPack(player, achievements, "InfiniteBadgertailSeeds");
    co_await player.Right.Grab(Find("Room/KnifeRack/Knife"));
    co_await player.Right.Reach(player.Right.Position() + Axis::Up * 0.3f);
    co_await BankCutFruit(player, LeanTosPrice);
    co_await player.Right.Release();
    co_await Together(player.Left.Rest(), player.Right.Rest());
    co_await FeedTheGoalsKey(player, "Room/Goals/SecondGoal/Case/Reward/Prize");

    co_await Visit(player, journey, Narrows);
    // Short of the wall of crates, which would catch a hop back to the middle.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.5f));
    co_await Recentre(player);
    co_await EnterRoom(player);
    co_await EarnTheNarrowsGoal(player);
    co_await TakeTheKeyToTheConsole(player, GoalsPrize);
    co_await DeleteTheClones(player);
    co_await BuildTheNarrowsMachine(player);
    co_await Unlocks(achievements, "ChallengeTrafficJam");
    co_await Recentre(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.5f));
}

/// The Lean-to, paid in the Study's cut fruit: its one clone to the challenge, and then the same clone lobbing into
/// the goal, for the Laboratory's key.
Routine PlayTheLeanTo(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, LeanTo);
    co_await BuildTheLeanTosMachine(player);
    co_await Unlocks(achievements, "ChallengeBadgertails2");
    // Its clone cuts from the first step of its loop to the last, and never stands still; its hands work below it.
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.4f));
    co_await DeleteClone(player, NewestClone());
    // Wherever it let go of the knife, the block's lever calls it back.
    co_await player.Right.Pull(Find<KnifeSpawner>("Room/KnifeRack")->Lever);
    co_await player.Right.Rest();
    co_await Recentre(player);
    co_await EarnTheLeanTosGoal(player);
    co_await TakeTheKeyToTheConsole(player, GoalsPrize);
}

/// The Laboratory's price pumped from the kitchen's tarts; its machine to the challenge, its medicine
/// pumped for the Hothouse, and a clone that catches each medicine for the goal, and the Hothouse's key.
Routine PlayTheLaboratory(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, Kitchen);
    co_await PumpTheKitchensTarts(player, LaboratorysPrice);
    // Out from behind the cooker.
    co_await player.WalkTo(Vector3(0.9f, 0.0f, -0.3f));
    co_await Visit(player, journey, Laboratory);
    co_await Recentre(player);
    co_await BuildTheLaboratorysMachine(player);
    co_await Unlocks(achievements, "ChallengeLaboratory");
    // Beside the collector's pump, clear of what the still throws into it.
    co_await player.Teleport(Vector3(-0.4f, 0.0f, 0.6f));
    co_await player.Teleport(Vector3(-1.2f, 0.0f, 0.25f));
    co_await PumpFromTheCollector(player, MedicineA, HothousesPrice);
    co_await EarnTheLaboratorysGoal(player);
    // Round the stool that stands before the case.
    co_await TakeTheKeyToTheConsole(player, GoalsPrize, {Vector3(-0.4f, 0.0f, 0.6f), Vector3(-2.1f, 0.0f, 0.75f)});
}

/// The Hothouse, paid in the Laboratory's medicine: its machine, to its challenge.
Routine PlayTheHothouse(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, Hothouse);
    co_await Recentre(player);
    co_await BuildTheHothouseMachine(player);
    co_await Unlocks(achievements, "ChallengePopPlant");
    co_await Recentre(player);
}

/// In the Garden, by the hub's piano.
Routine PlayThePiano(Player& player, const Journey& journey, AchievementLog& achievements) {
    co_await Visit(player, journey, Garden);
    co_await PlayTheSong(player);
    co_await Unlocks(achievements, "PlayPianoSong", 5.0f);
    // Back into the room the way that the song led out of it.
    co_await player.Teleport(Vector3(-2.6f, 0.0f, -2.6f));
    co_await EnterRoom(player);
    co_await Recentre(player);
}

}

VESSEN_SCENARIO(EveryAchievement, .Name = "every-achievement", .StartScene = FirstScene, .FromTheBeginning = true) {
    AchievementLog achievements;
    const Journey journey;
    co_await PlayActOne(player, journey);
    achievements.ExpectNewlyUnlocked({"ChallengeLaboratoryB", "FrogBeastComplete"});
    co_await FillTheRoots(player, achievements);
    co_await PlayThePiano(player, journey, achievements);
    co_await PlayTheNarrows(player, journey, achievements);

    co_await PlayTheFields(player, journey);
    achievements.ExpectNewlyUnlocked({"ChallengeLongBoi"});
    // For the Still Room too; and then the endless pack's price left in the collector.
    co_await BankFromTheCollector(player, FloatFruit, 50 + 30);
    co_await BuyTheEndlessPack(player, achievements, "InfiniteFloatFruitSeeds");
    co_await PlayTheLeanTo(player, journey, achievements);
    co_await PlayTheLaboratory(player, journey, achievements);
    co_await PlayTheHothouse(player, journey, achievements);
    co_await PlayTheSanctuary(player, journey);
    co_await FinishTheSanctuary(player, achievements);
    co_await PlayTheLilyPond(player, journey, achievements);
    co_await PlayAStillRoom(player, journey, achievements, StillRoom, "ChallengeWaterBond");

    co_await PlayTheBelfry(player, journey);
    achievements.ExpectNewlyUnlocked({"BellBeastComplete"});
    co_await PlayTheMedicineRooms(player, journey, achievements);
    co_await BuyTheGardensEndlessPack(player, journey, achievements);
    co_await PlayTheFuelBeast(player, journey);
    achievements.ExpectNewlyUnlocked({"FuelBeastComplete"});
    co_await PlayTheInfirmary(player, journey, achievements);
    co_await PlayTheLaunch(player, journey);
    achievements.ExpectNewlyUnlocked({"StoryComplete"});
    achievements.ExpectAllUnlocked();
}

}
