#include "scenarios/WaterBond.h"
#include "core/clock/LoopingManager.h"
#include "game/bonding/Bond.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/Resource.h"
#include "game/plants/PlanterSpot.h"
#include "game/plants/WaterFruit.h"
#include "scenarios/Achievements.h"
#include "scenarios/CookerCatcher.h"
#include "scenarios/Floating.h"
#include "scenarios/Playthrough.h"
#include "scenarios/SinkingFeeling.h"
#include "scenarios/Study.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Cooking.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"
#include "script/Slinging.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;
using End = BonderToothpick::End;

constexpr std::string_view StillRoom = "Platform_Act2_WaterBond";
constexpr int LoopMeasures = 4;
/// Where the two who build the molecule stand, each by a toothpick stand and a float plant, the one who works the
/// sling, and the one who pulls the cooker's lever after the molecule is in.
constexpr Vector3 WestBuilder{-0.55f, 0.0f, -0.15f}, EastBuilder{0.55f, 0.0f, -0.15f}, AtTheCooker{-0.15f, 0.0f, -1.2f},
    Cook{-0.95f, 0.0f, -1.45f};
/// Where the west builder holds the bare end of its toothpick up to the drop, and then the drop for the east builder.
constexpr Vector3 Catch{-0.45f, 1.3f, -0.85f}, Meeting{-0.05f, 1.3f, -0.85f};
/// s that the west builder holds still at each, within a float fruit's three seconds.
constexpr float Hold = 1.4f;
/// s from the slingshot's release until the drop reaches the toothpick.
constexpr float Flight = 0.55f;

Ref<FloatPlant> FloatPlantAt(std::string_view side) {
    return PlantOn<FloatPlant>(Find<PlanterSpot>(fmt::format("Room/{}/Spot", side)));
}

Ref<WaterPlant> Slingshot() {
    return PlantOn<WaterPlant>(Find<PlanterSpot>("Room/Slings/East/Spot"));
}

Ref<TransmutationStation> Cooker() {
    return Find<TransmutationStation>("Room/Cooker");
}

/// The toothpick that waits at the stand.
Ref<BonderToothpick> Waiting(std::string_view stand) {
    const Vector3 spot = Find(fmt::format("Room/{}/Spot", stand))->GetTransform().Position();
    for (const Ref<BonderToothpick>& toothpick : FindObjectsOfType<BonderToothpick>())
        if (Distance(toothpick->GetTransform().Position(), spot) < 0.05f)
            return toothpick;
    return nullptr;
}

Vector3 Socket(const BonderToothpick& toothpick, End end) {
    return (end == End::Left ? toothpick.FruitPositionLeft : toothpick.FruitPositionRight)->Position();
}

/// Whether a toothpick that holds a float fruit has its other end there, with nothing on it.
bool BareEndAt(Vector3 point) {
    for (const Ref<BonderToothpick>& toothpick : FindObjectsOfType<BonderToothpick>())
        if (toothpick->GetComponentInParent<CombinedObject>() && !toothpick->GetComponent<Bond>()->Edge->RightObject &&
            Distance(Socket(*toothpick, End::Right), point) < 0.01f)
            return true;
    return false;
}

/// A drop bonded on a toothpick, wherever it is.
Ref<Resource> CaughtDrop() {
    for (const Ref<Resource>& resource : FindObjectsOfType<Resource>())
        if (resource->Flavor == WaterPlantFruit && resource->GetComponentInParent<CombinedObject>())
            return resource;
    return nullptr;
}

/// Carries what the hand holds so that the toothpick's socket comes to the point along the toothpick, from beyond it.
/// With `first`, it waits just short of the point until that holds.
Routine PushSocketOnto(Hand& hand, Ref<BonderToothpick> toothpick, End end, Vector3 onto, float seconds,
                       std::function<bool()> first = {}) {
    const Vector3 outward = Normalized(Socket(*toothpick, end) - toothpick->GetTransform().Position());
    const auto offset = [&] { return hand.Held()->GetTransform().Position() - Socket(*toothpick, end); };
    co_await hand.Carry(onto - outward * 0.15f + offset(), seconds * 0.6f);
    if (first)
        co_await WaitUntil(std::move(first), "the moment to push on", 4.0f);
    co_await hand.Carry(onto - outward * 0.02f + offset(), seconds * 0.4f);
}

/// Takes the stand's toothpick near its other end, and sticks the float plant's ripe fruit on this one.
Routine SkewerFloatFruit(Hand& hand, std::string_view stand, std::string_view plant, End end) {
    const Ref<BonderToothpick> toothpick = Waiting(stand);
    const Vector3 other = Socket(*toothpick, end == End::Left ? End::Right : End::Left);
    co_await hand.Grab(Lerp(toothpick->GetTransform().Position(), other, 0.6f), 0.35f);
    co_await WaitUntil([=] { return FloatPlantAt(plant)->IsRipe(); }, "the float fruit to ripen");
    co_await PushSocketOnto(hand, toothpick, end, FloatPlantAt(plant)->CurrentFruit()->GetTransform().Position(), 0.5f);
}

/// Steps of the west builder's loop at which it holds its toothpick's bare end still for the drop, and lets go of the
/// molecule over the pot.
struct Timings {
    int Catching = 0, Dropping = 0;
};

/// The west builder: a float fruit on a toothpick, its bare end held up to the sling, then the drop held out for the
/// east builder's toothpick, and the molecule carried to the pot.
Routine BuildWest(Player& player, Timings* timings) {
    const int64_t begun = Time::FixedStepCount();
    const Ref<BonderToothpick> toothpick = Waiting("Toothpicks");
    co_await SkewerFloatFruit(player.Right, "Toothpicks", "West", End::Left);
    const auto bare = [=] { return Socket(*toothpick, End::Right); };
    co_await player.Right.Carry(Catch + (player.Right.Held()->GetTransform().Position() - bare()), 0.4f);
    timings->Catching = static_cast<int>(Time::FixedStepCount() - begun);
    co_await Wait(Hold);
    co_await player.Right.Carry(Meeting + (player.Right.Held()->GetTransform().Position() - bare()), 0.4f);
    co_await Wait(Hold);
    co_await player.WalkTo(AtTheCooker);
    co_await DropInto(player.Right, Cooker());
    timings->Dropping = static_cast<int>(Time::FixedStepCount() - begun);
    co_await player.Right.Rest();
}

/// The east builder: a float fruit on the other stand's toothpick, whose bare end is pushed onto the caught drop while
/// the west builder holds it out.
Routine BuildEast(Player& player) {
    const Ref<BonderToothpick> toothpick = Waiting("MoreToothpicks");
    co_await WaitUntil([] { return static_cast<bool>(CaughtDrop()); }, "the drop to be caught", 8.0f);
    co_await SkewerFloatFruit(player.Left, "MoreToothpicks", "East", End::Right);
    co_await PushSocketOnto(player.Left, toothpick, End::Left, Meeting, 1.0f, [] {
        return CaughtDrop() && Distance(CaughtDrop()->GetTransform().Position(), Meeting) < 0.03f;
    });
    Expect(CaughtDrop()->GetComponentInParent<CombinedObject>()->Graph.Nodes.size() == 3u, "the molecule to be whole");
    co_await player.Left.Release();
    co_await player.Left.Rest();
}

/// Until something bonded lies in the pot, then the lever.
Routine CookIt(Player& player) {
    const auto inThePot = [] {
        return std::ranges::any_of(FindObjectsOfType<CombinedObject>(), [](const Ref<CombinedObject>& molecule) {
            return Distance(molecule->GetComponent<Rigidbody>()->WorldCenterOfMass(),
                            Cooker()->AttractionLocation->Position()) < 0.4f;
        });
    };
    co_await WaitUntil(inThePot, "something bonded in the pot", 7.0f);
    co_await player.Right.Pull(Cooker()->Lever);
    co_await player.Right.Rest();
}

int LoopSteps() {
    return LoopMeasures * LoopingManager::FramesPerMeasure();
}

/// Every room open but the Still Room, and the stockpile holds its price.
void BeginWithTheStillRoomShut(const std::filesystem::path& dataFolder) {
    BeginWithRoomShut(dataFolder, "WaterBond", 30, "FloatFruit");
}

/// In the Lily Pond, a clone feeds its goal for the key, which the console takes; then the ride, which pays.
Routine EarnTheStillRoom(Player& player) {
    co_await GoToLilyPond(player);
    co_await FeedThePondsGoal(player);
    co_await TakeTheKeyToTheConsole(player, "Room/Goals/Goal/Case/Reward/Prize");
    co_await Ride(player, StillRoom);
    ExpectEqual(Banked(FloatFruit), 0, "the stockpile's float fruit once the price is paid");
}

/// The frame of the clone's loop so many steps after that one, round its end.
int Later(int frame, int steps) {
    return ((frame + steps) % LoopSteps() + LoopSteps()) % LoopSteps();
}

/// The Still Room's cook: it waits by the pot's lever for the molecule, and pulls it.
Routine RecordTheStillRoomsCook(Player& player, Ref<Assistant> west, int dropping) {
    co_await player.Teleport(Cook);
    co_await player.Face(Cooker()->Lever);
    co_await WaitForLoopFrame(west, Later(dropping, -StepsFor(1.0f)));
    co_await Record(player, CookIt(player));
}

}

int LoopFrameAfter(Ref<Assistant> clone, int frame, int steps) {
    const int loop = clone->Playback()->Loop().TotalLength;
    return ((frame + steps) % loop + loop) % loop;
}

Routine BuildTheStillRoomsMachine(Player& player) {
    co_await BuildTheStillRoomsMachine(player, RecordTheStillRoomsCook);
}

Routine BuildTheStillRoomsMachine(Player& player, RecordTheCook cook) {
    co_await ChooseLength(player, LoopMeasures);
    co_await player.Teleport(WestBuilder);
    co_await player.Face(Catch);
    Timings timings;
    co_await Record(player, BuildWest(player, &timings));
    const Ref<Assistant> west = NewestClone();
    co_await cook(player, west, timings.Dropping);

    // The drop is slung at the bare end while it is held still.
    const Ref<WaterPlant> sling = Slingshot();
    const Vector3 stump = sling->GetTransform().Position();
    // Round the north of the east plant.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.2f));
    co_await player.Teleport(Vector3(1.95f, 0.0f, -0.2f));
    co_await player.Teleport(Vector3(stump.x, 0.0f, stump.z) +
                             Normalized(ProjectOnPlane(stump - Catch, Axis::Up)) * 0.75f);
    co_await player.LookAt(sling->SlingHold);
    co_await WaitUntil([=] { return sling->IsRipe(); }, "the drop to ripen");
    co_await WaitForLoopFrame(west, Later(timings.Catching, -StepsFor(2.0f)));
    co_await Record(player, [](Player& player, Ref<WaterPlant> sling) -> Routine {
        // Let go as the bare end comes to rest where the drop is aimed.
        co_await Sling(player.Right, sling, Catch, Flight, [] { return BareEndAt(Catch); });
        co_await player.Right.Rest();
    }(player, sling));

    co_await WaitUntil([] { return static_cast<bool>(CaughtDrop()); }, "the drop to be caught", 8.0f);
    player.Shot("caught");
    co_await player.Teleport(Vector3(1.95f, 0.0f, -0.2f));
    co_await player.Teleport(EastBuilder);
    co_await player.Face(Meeting);
    co_await WaitForLoopFrame(west, Later(timings.Catching, -StepsFor(0.5f)));
    co_await Record(player, BuildEast(player));
}

VESSEN_SCENARIO(SolveWaterBond, .Name = "solve-water-bond", .StartScene = MainScene,
                .Prepare = BeginWithTheStillRoomShut) {
    const AchievementLog achievements;
    co_await EarnTheStillRoom(player);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await BuildTheStillRoomsMachine(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await player.LookAt(Vector3(0.0f, 1.1f, -1.2f));
    co_await Wait(24.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengeWaterBond", MedicineC, 30.0f);

    // The same machine meets the goal, whose key is the Dispensary's, once a catcher lobs its medicine in.
    co_await player.GoTo(Vector3(0.0f, 0.0f, 0.0f));
    co_await Recentre(player);
    co_await ToTheCooker(player, Vector3(0.7f, 0.0f, -1.2f));
    co_await FeedTheGoalFromTheCooker(player, MedicineC);
    co_await player.LookAt(Find("Room/Goals/Goal/Case/Reward/Prize"));
    player.Shot("goal");
}

}
