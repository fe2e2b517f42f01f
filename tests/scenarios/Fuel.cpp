#include "game/beasts/FuelBeast.h"
#include "game/beasts/FuelBeastDisplays.h"
#include "game/beasts/FuelBeastFeeding.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/Resource.h"
#include "game/story/BalconyRadio.h"
#include "kappel/grabbables/KVRInteractable.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

using enum ResourceFlavor;

constexpr std::string_view FuelRoom = "Platform_Act3_FuelBeast";

FuelBeast& Beast() {
    return *Find<FuelBeast>("Room/Beast");
}
BalconyRadio& Radio() {
    return *BalconyRadio::Instance();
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

/// Takes a medicine from its cup and throws it into the beast's mouth from a step in front of it.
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

/// Holds a sponge from the left cup in the pluck spout's stream, a little way out from its nozzle, then throws it into
/// the mouth.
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

/// Out onto the balcony, answers the calls until the beast's has been heard to its end, then comes back into the room.
Routine AnswerTheRadio(Player& player) {
    co_await GoToLift(player);
    co_await player.Teleport({0.0f, 0.0f, 6.6f});
    co_await player.Teleport({0.0f, 0.0f, 9.9f});
    co_await player.Teleport(Radio().GetTransform().TransformPoint({0.0f, 0.0f, -0.7f}));
    const Ref<GameObject> knob = Find("Radio/Knob/Lit");
    for (int call = 0; call < 4 && Beast().WaitingForBalconyScene(); ++call) {
        co_await WaitUntil([] { return Radio().HasNextScene() && !Radio().PlayingScene(); }, "a call", 10.0f);
        fmt::print("Answering [{}].\n", Radio().Queue().front().Scene->Identifier);
        co_await player.LookAt(knob);
        co_await player.Right.Reach(knob);
        co_await Wait(0.3f);
        co_await player.Right.Rest();
        co_await WaitUntil([] { return Radio().PlayingScene(); }, "the call to be answered", 10.0f);
        co_await WaitUntil([] { return !Radio().PlayingScene(); }, "the call to end", 180.0f);
    }
    Expect(!Beast().WaitingForBalconyScene(), "the beast's call to have been heard");
    co_await EnterRoom(player);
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

    co_await player.Restart();
    co_await WaitForRoom();
    ExpectEqual(Beast().GetStage(), 2, "the stage after a restart");
}

}
