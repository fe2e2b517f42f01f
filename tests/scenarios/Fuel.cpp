#include "scenarios/Fuel.h"
#include "core/harness/GameHarness.h"
#include "game/beasts/FuelBeast.h"
#include "game/beasts/FuelBeastDisplays.h"
#include "game/beasts/FuelBeastFeeding.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/Resource.h"
#include "game/story/BalconyRadio.h"
#include "kappel/controls/KVRLever.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "scenarios/Balcony.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

#include <map>

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

FuelBeast& Beast() {
    return *Find<FuelBeast>("Room/Beast");
}
Vector3 Mouth() {
    return Beast().EatCollider->GetTransform().Position();
}
/// The medicine waiting in its cup.
Ref<GameObject> Medicine(std::string_view cup) {
    const Vector3 spot = Find(fmt::format("Room/Medicines/{}/Cup/Spot", cup))->GetTransform().Position();
    for (const Ref<Resource>& resource : FindObjectsOfType<Resource>())
        if (Distance(resource->GetTransform().Position(), spot) < 0.1f)
            return Ref<GameObject>(&resource->GetGameObject());
    return {};
}

/// Where the fruit from a spout's nozzle has flown for a moment, close in, where the stream is still tight. Float fruit
/// is met between where it would be with and without gravity, since it floats partly.
Vector3 CatchPoint(std::string_view spoutName) {
    const FruitSpout& spout = *Find<FruitSpout>(fmt::format("Room/Spouts/{}", spoutName));
    const bool floats = spout.Resource == FloatFruit;
    constexpr float out = 0.15f;  // s
    const float fall = floats ? 0.5f : 1.0f;
    return spout.Loc_Output->Position() + spout.Loc_Output->Forward() * spout.FruitSpeed * out +
           fall * 0.5f * out * out * Vector3(0.0f, -9.81f, 0.0f);
}

/// On the floor, a little short of that point as seen from where the round began.
Vector3 StepTowards(const Vector3& point, const Vector3& from) {
    Vector3 away = from - point;
    away.y = 0.0f;
    return Vector3(point.x, 0.0f, point.z) + Normalized(away) * 0.45f;
}

/// Teleports there, aiming again when a clone walking through the arc cuts a hop short.
Routine HopTo(Player& player, Vector3 place) {
    Hand& hand = player.Right.Held() ? player.Left : player.Right;
    for (int hop = 0; hop < 4 && Distance(player.Feet(), place) > 0.15f; ++hop) {
        const Vector3 ahead = Normalized(ProjectOnPlane(place - player.Feet(), Axis::Up));
        co_await hand.Reach(player.HeadPosition() + ahead * 0.35f + Axis::Down * 0.2f);
        co_await hand.AimArc(place);
        co_await hand.Jump();
        co_await Wait(0.5f);
    }
    ExpectNear(player.Feet(), place, 0.15f, "the player's feet after the teleport");
    co_await hand.Rest();
}

/// A clone's round lasts so long, just short of eight measures.
constexpr float RoundSeconds = 15.5f;

/// A round for a clone: takes a sponge from a cup, holds it in a spout's stream until it has soaked up five of that
/// fruit, throws it into the mouth from there, and waits out the round. Five fruit every eight measures is a little
/// more than the beast wants. The streams fire every two seconds and loops last whole measures, so a clone meets the
/// fruit just as the recording did.
Routine SpongeRound(Player& player, Hand& hand, Vector3 centre, std::string_view cupName, std::string_view spoutName) {
    const float start = GameHarness::FixedTime();
    const Ref<GameObject> cup = Find(fmt::format("Room/Sponges/{}/Cup/Spot", cupName));
    co_await player.LookAt(cup);
    co_await hand.Grab(cup);
    const Ref<FruitSponge> sponge = hand.Held() ? hand.Held()->GetComponent<FruitSponge>() : Ref<FruitSponge>();
    Expect(static_cast<bool>(sponge), "a sponge in the hand");
    const ResourceFlavor flavor = Find<FruitSpout>(fmt::format("Room/Spouts/{}", spoutName))->Resource;
    const Vector3 catchAt = CatchPoint(spoutName);
    co_await player.WalkTo(StepTowards(catchAt, centre));
    co_await player.LookAt(catchAt);
    co_await hand.Carry(catchAt, 0.5f);
    co_await WaitUntil([sponge, flavor] { return sponge && sponge->Resources[flavor] >= 5.0f; },
                       "the sponge to soak up five of a spout's fruit", 10.5f);
    co_await player.LookAt(Mouth());
    co_await hand.Throw(Mouth(), 0.6f);
    co_await hand.Rest();
    const float left = start + RoundSeconds - GameHarness::FixedTime();
    Expect(left > 0.0f, "the round to fit in eight measures");
    co_await Wait(left);
}

}

Routine Dose(Player& player, std::string_view cup) {
    co_await player.Teleport(Vector3(1.5f, 0.0f, 1.2f));
    co_await WaitUntil([cup] { return static_cast<bool>(Medicine(cup)); }, "the medicine to be brewed", 6.0f);
    co_await player.LookAt(Medicine(cup));
    co_await player.Right.Grab(Medicine(cup));
    co_await player.Teleport(Vector3(0.5f, 0.0f, 0.2f));
    co_await player.LookAt(Mouth());
    co_await player.Right.Throw(Mouth(), 0.5f);
    co_await player.Right.Rest();
}

Routine SoakAndFeed(Player& player) {
    const FruitSpout& spout = *Find<FruitSpout>("Room/Spouts/Pluck");
    constexpr float Out = 0.3f;  // s
    const Vector3 catchAt = spout.Loc_Output->Position() + spout.Loc_Output->Forward() * spout.FruitSpeed * Out +
                            0.5f * Out * Out * Vector3(0.0f, -9.81f, 0.0f);
    co_await player.Teleport(Vector3(-1.1f, 0.0f, -1.0f));
    const Ref<GameObject> cup = Find("Room/Sponges/Left/Cup/Spot");
    co_await player.LookAt(cup);
    co_await player.Left.Grab(cup);
    co_await player.LookAt(catchAt);
    co_await player.Left.Carry(catchAt, 0.6f);
    co_await Wait(8.0f);
    const Ref<KVRInteractable> held = player.Left.Held();
    Expect(held && held->GetComponent<FruitSponge>() && held->GetComponent<FruitSponge>()->NumAbsorbed() > 0,
           "the sponge to have soaked up fruit");
    player.Shot("soaking");
    co_await player.LookAt(Mouth());
    co_await player.Left.Throw(Mouth(), 0.5f);
    co_await player.Left.Rest();
}

Routine AnswerTheRadio(Player& player) {
    co_await GoOntoTheBalcony(player);
    co_await StandAtTheRadio(player);
    for (int call = 0; call < 4 && Beast().WaitingForBalconyScene(); ++call) {
        co_await WaitUntil([] { return Radio().HasNextScene() && !Radio().PlayingScene(); }, "a call", 10.0f);
        fmt::print("Answering [{}].\n", Radio().Queue().front().Scene->Identifier);
        co_await player.LookAt(Find("Radio/Knob/Lit"));
        co_await PressTheKnob(player);
        co_await WaitUntil([] { return Radio().PlayingScene(); }, "the call to be answered", 10.0f);
        co_await WaitUntil([] { return !Radio().PlayingScene(); }, "the call to end", 180.0f);
    }
    Expect(!Beast().WaitingForBalconyScene(), "the beast's call to have been heard");
    co_await EnterRoom(player);
}

Routine FeedTheFuelBeastWithClones(Player& player) {
    // Clones carry sponges from the spouts: one for the two spouts on each side of the mouth, one for the float spout.
    co_await ChooseLength(player, std::nullopt);
    // Each stands in the middle of its play space, with room to step about. Clones that share a cup reach for it at
    // different moments of their loops.
    struct Round {
        Vector3 Centre;
        std::string_view Cup, Spout;
        /// s into the first clone's loop.
        float Start;
    };
    const Vector3 left(-1.1f, 0.0f, -1.0f), right(1.1f, 0.0f, -1.0f), back(-1.5f, 0.0f, 0.7f);
    const std::vector<Round> rounds = {{left, "Left", "Pluck", 0.0f},
                                       {left, "Left", "Pop", 4.0f},
                                       {back, "Left", "Float", 10.0f},
                                       {right, "Right", "Cut", 0.0f},
                                       {right, "Right", "Water", 6.0f}};
    std::vector<Ref<Assistant>> clones;
    for (const Round& round : rounds) {
        co_await HopTo(player, round.Centre);
        co_await player.WalkTo(player.Room().Position());
        co_await HopTo(player, round.Centre);
        Hand& hand = round.Cup == "Left" ? player.Left : player.Right;
        if (const Ref<Assistant> first = clones.empty() ? Ref<Assistant>() : clones.front())
            co_await WaitForLoopFrame(first, StepsFor(round.Start));
        co_await Record(player, SpongeRound(player, hand, round.Centre, round.Cup, round.Spout));
        clones.push_back(NewestClone());
        // Back out of the way of the streams, for a clear view to the next place.
        Vector3 towardsMouth = Mouth() - round.Centre;
        towardsMouth.y = 0.0f;
        co_await player.WalkTo(round.Centre + Normalized(towardsMouth) * 0.8f);
    }
}

VESSEN_SCENARIO(Fuel, .Name = "fuel", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    co_await Ride(player, FuelRoom);
    co_await EnterRoom(player);
    co_await player.FlickTurn(4);
    co_await player.LookAt(Find("Room/Beast/Head"));
    player.Shot("asleep");
    ExpectEqual(Beast().GetStage(), -1, "the beast's stage before any medicine");

    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.0f));
    co_await player.LookAt(Find("Room/Beast/Head"));
    co_await Wait(4.0f);
    player.Shot("risen");

    // All three at once: the first is digested at once, the others wait for the radio.
    co_await Dose(player, "A");
    co_await Dose(player, "B");
    co_await Dose(player, "C");
    co_await Dose(player, "A");
    co_await Wait(1.0f);
    ExpectEqual(Beast().EatenMedicine().size(), size_t{3}, "medicines eaten, one of each");
    co_await WaitUntil(
        [] {
            return std::ranges::none_of(FindObjectsOfType<Resource>(), [](const Ref<Resource>& medicine) {
                return medicine->Flavor == MedicineA && medicine->GetTransform().Position().y < 0.5f;
            });
        },
        "the medicine he spat out to be gone where it landed", 3.0f);
    Expect(std::ranges::any_of(Radio().Queue(),
                               [](const BalconyRadio::RadioScene& call) {
                                   return call.Scene && call.Scene->Identifier == "whats_his_name";
                               }),
           "a call about the beast once the player stepped back from it risen");
    co_await WaitUntil([] { return Beast().GetStage() == 0; }, "the first stage", 12.0f);
    co_await WaitUntil([] { return Radio().HasNextScene(); }, "the first call", 5.0f);
    co_await player.LookAt(Find("Room/Beast/Head"));
    player.Shot("stage0");
    co_await Wait(20.0f);
    ExpectEqual(Beast().GetStage(), 0, "the stage while the first call is unheard");
    Expect(!Beast().Analyzer(PluckPlantFruit).ThroughputPerSecond.Value(), "loose fruit to count for nothing");
    co_await player.LookAt(Find("Room/Spouts/Pluck"));
    player.Shot("spout");

    co_await AnswerTheRadio(player);
    co_await WaitUntil([] { return Beast().GetStage() == 1; }, "the second stage", 12.0f);
    co_await WaitUntil([] { return Radio().HasNextScene(); }, "the second call", 5.0f);
    co_await player.LookAt(Find("Room/Beast/Head"));
    player.Shot("stage1");
    co_await SoakAndFeed(player);
    co_await WaitUntil(
        [] { return Find<FuelBeastDisplayRow>("Room/Board/Rows/Pluck")->MeasuredRate().RatePerSecond > 0.0f; },
        "a rate of pluck fruit", 4.0f);
    co_await player.LookAt(Find("Room/Board/Rows/Pluck"));
    player.Shot("fed");
    ExpectEqual(Beast().GetStage(), 1, "the stage while the second call is unheard");

    co_await AnswerTheRadio(player);
    co_await WaitUntil([] { return Beast().GetStage() == 2; }, "the third stage", 12.0f);
    co_await Wait(4.0f);
    co_await player.LookAt(Find("Room/Beast/Head"));
    player.Shot("stage2");
    co_await player.LookAt(Find("Room/Board/Rows/Cut"));
    player.Shot("board");

    Expect(!Beast().IsSolved(), "the beast to want more before any clone feeds it");
    co_await FeedTheFuelBeastWithClones(player);

    // Now the player only watches, from the middle of the room.
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.2f));
    co_await player.LookAt(Find("Room/Beast/Head"));
    // The player's own rounds may have met some goals already; these must be the clones' rates, all met at once.
    std::map<ResourceFlavor, float> best;
    co_await WaitUntil(
        [&best] {
            bool allMet = true;
            for (const ResourceFlavor flavor :
                 {PluckPlantFruit, CutPlantFruit, PopPlantFruit, WaterPlantFruit, FloatFruit}) {
                const float rate = Beast().Analyzer(flavor).ThroughputPerSecond.Value().value_or(0.0f);
                best[flavor] = std::max(best[flavor], rate);
                allMet = allMet && rate >= Beast().GetRequiredRate(flavor);
            }
            return allMet && Beast().IsSolved();
        },
        "the clones to meet all five rates", 180.0f);
    for (const auto& [flavor, rate] : best)
        Expect(rate >= Beast().GetRequiredRate(flavor),
               fmt::format("a rate of fruit {} of {} a second, for {} needed", static_cast<int>(flavor), rate,
                           Beast().GetRequiredRate(flavor)));
    ExpectEqual(Beast().SolvedFlavors().size(), size_t{5}, "rates met together");
    Expect(Find("Room/WaterSpout")->IsActiveInHierarchy(), "the water spout to show once the beast is content");
    Expect(static_cast<bool>(Find("Room/WaterSpout/LaunchKey")), "the launch room's key");
    co_await Wait(3.0f);
    player.Shot("content");
    co_await player.LookAt(Find("Room/WaterSpout/LaunchKey"));
    player.Shot("key");

    co_await player.Save();
    co_await player.Restart();
    co_await WaitForRoom();
    co_await WaitSteps(3);
    ExpectEqual(Beast().GetStage(), 2, "the stage after a restart");
    Expect(Beast().IsSolved(), "the beast to stay content after a restart");
    Expect(Find("Room/WaterSpout")->IsActiveInHierarchy(), "the water spout after a restart");
    Expect(static_cast<bool>(Find("Room/WaterSpout/LaunchKey")), "the key to be there still after a restart");
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.2f));
    co_await player.LookAt(Find("Room/WaterSpout/LaunchKey"));
    player.Shot("restarted");
}

}

namespace vessen::inline script {

/// The developer's stage levers: a pull sets the beast's stage at once, and with it the spouts that stage opens.
VESSEN_SCENARIO(FuelStageLevers, .Name = "fuel-stage-levers", .StartScene = "Assets/Prototype/Tools/FuelBeast") {
    const Ref<FuelBeast> beast = FindObjectOfType<FuelBeast>();
    const auto open = [](std::string_view spout) { return Find<FruitSpout>(fmt::format("Spouts/{}", spout))->IsOn(); };
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.15f));
    co_await player.LookAt(Find("Stages"));
    co_await player.Right.Pull(Find<KVRLever>("Stages/Stage1"));
    co_await player.Right.Rest();
    ExpectEqual(beast->GetStage(), 1, "the beast's stage after the middle lever");
    Expect(open("Pluck") && open("Pop") && !open("Float"), "the first two stages' spouts to open, and not the last");
    co_await player.Left.Pull(Find<KVRLever>("Stages/Stage2"));
    co_await player.Left.Rest();
    ExpectEqual(beast->GetStage(), 2, "the beast's stage after the last lever");
    Expect(open("Float"), "the last stage's spout to open");
    player.Shot("fuel-stage-levers");
}

}
