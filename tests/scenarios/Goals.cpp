/*
 * Plays the Garden's goals and shops: a challenge met by two clones, a seed bucket, a shop with a
 * lever and a gauge that opens a case when it is fed fast enough. Most checks come in pairs, first
 * that too little achieves nothing, then that enough does so once. The clones that the challenge
 * records stay at work through the later steps. The piano's song is a scenario of its own, and the
 * song and the purchase of a pack are also open to callers elsewhere.
 */
#include "scenarios/Goals.h"
#include "engine/physics/HingeJoint.h"
#include "engine/ui/TextBlock.h"
#include "game/achievements/LocalAchievements.h"
#include "game/goals/Challenges.h"
#include "game/goals/DrainGauge.h"
#include "game/goals/PurchaseStation.h"
#include "game/plants/Seed.h"
#include "kappel/controls/KVRLever.h"
#include "scenarios/Study.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Gardening.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

const std::string Goals = "Room/Goals/";

bool IsUnlocked(std::string_view achievement) {
    return Service<LocalAchievements>().IsUnlocked(achievement);
}

// Records one clone per pass, each with its own plant. On the second pass the first clone is
// already delivering, so the check on the rate then tests a single clone's output.
Routine Challenge(Player& player) {
    co_await ChooseLength(player, 2);
    for (const std::string spot : {"Room/Bed/Middle", "Room/Bed/Right"}) {
        co_await SowAt(player, spot);
        co_await HoverOver(player.Right, spot);
        co_await Wait(3.0f);
        Expect(!Find<ChallengeItem>(Goals + "Board/Lines/Rate")->Satisfied.Value(), "one clone to be too slow");
        co_await Record(player, Deliver(player.Right, spot, "Room/Collector"));
        co_await player.WalkTo(Vector3(0.0f, 0.0f, -0.3f));
        // Five loops of 4 s, enough for the clone's deliveries to show in the rate before the next
        // pass checks it.
        co_await Wait(20.0f);
    }
    co_await WaitUntil([] { return IsUnlocked("ChallengeGarden"); }, "the challenge's achievement", 30.0f);
    co_await player.LookAt(Find(Goals + "Board/Lines"));
    player.Shot("challenge");

    co_await player.Restart();
    // The room may not be there yet after a restart, so this polls for the board before the lines
    // on it are looked up.
    co_await WaitUntil([] { return static_cast<bool>(Scenes::FindByPath(Goals + "Board")); }, "the Garden");
    co_await Wait(1.0f);
    // The check mark is remembered while the condition behind it starts over. A line can therefore
    // be ticked and unsatisfied at once.
    for (const char* line : {"Rate", "Clones"}) {
        const ChallengeItem& item = *Find<ChallengeItem>(Goals + "Board/Lines/" + line);
        Expect(item.CheckboxObject->IsActiveSelf() && !item.Satisfied.Value(),
               "the check mark before the line is met again");
    }
    Expect(IsUnlocked("ChallengeGarden"), "the achievement to last");
}

// Pays a price of three fruit one by one. The check at the head of the loop sees the state after
// none, one and two of them, and the seed may appear only with the third. Counting from the seeds
// already lying about keeps those out of the result.
Routine BuyFromBucket(Player& player, std::string spot) {
    const size_t seeds = FindObjectsOfType<Seed>().size();
    for (int paid = 0; paid < 3; ++paid) {
        ExpectEqual(FindObjectsOfType<Seed>().size(), seeds, "the seeds before the price is paid");
        co_await Deliver(player.Right, spot, Goals + "SeedShop");
    }
    ExpectEqual(FindObjectsOfType<Seed>().size(), seeds + 1, "the seeds after it");
}

// Feeds the gauge by hand too slowly, then by a clone fast enough. The prize must stay locked
// through the first part and be free to grab after the second.
Routine Gauge(Player& player, std::string spot) {
    const Ref<DrainGauge> gauge = Find<DrainGauge>(Goals + "Goal");
    const Ref<KVRInteractable> prize = Find<KVRInteractable>(Goals + "Goal/Case/Reward/Prize");
    int timesMet = 0;
    // Declared after the counter that its callback writes to, so the subscription ends before the
    // counter does.
    const ScopedSubscription counting = gauge->OnGoalMet.Subscribe([&] { ++timesMet; });
    // Together waits for the slower of the two, so a delivery takes at least 5 s even when the
    // hand is quicker.
    for (int delivery = 0; delivery < 15; ++delivery)
        co_await Together(Deliver(player.Right, spot, Goals + "Goal"), Wait(5.0f));
    Expect(gauge->FillAmount > 0.6f && timesMet == 0 && !prize->CanBeGrabbed,
           "a delivery every 5 s to fill the gauge only partly");
    co_await player.LookAt(Find(Goals + "Goal/Mouth"));
    player.Shot("gauge");

    co_await ChooseLength(player, 2);
    co_await HoverOver(player.Right, spot);
    co_await Record(player, Deliver(player.Right, spot, Goals + "Goal"));
    co_await player.WalkTo(Vector3(0.3f, 0.0f, -0.4f));
    // A minute holds about fifteen deliveries at 4 s each. The count of one below also shows that
    // feeding a gauge that has met its goal doesn't meet it again.
    co_await Wait(60.0f);
    ExpectEqual(timesMet, 1, "the times that a delivery every 4 s met the goal");
    ExpectNear(Find<HingeJoint>(Goals + "Goal/Case/Lid")->Angle(), 105.0f, 5.0f, "the lid's angle");
    co_await player.LookAt(prize);
    player.Shot("reward");
    co_await player.Right.Grab(prize);
    co_await player.Right.Rest();
    co_await FeedToReveal(player, prize->GetComponent<LevelToken>());
    player.Shot("study-found");
}

// Pulls the lever twice with fruit for one pack, so the second pull has to be refused.
Routine BuyByLever(Player& player) {
    const Ref<PurchaseStation> shop = Find<PurchaseStation>(Goals + "PackShop");
    const auto stock = [shop] { return shop->Collector->Resources[ResourceFlavor::PluckPlantFruit]; };
    int bought = 0;
    const ScopedSubscription counting = shop->OnPurchased.Subscribe([&] { ++bought; });
    // Nothing in this routine brings fruit, so the price has to gather from deliveries already
    // under way.
    co_await WaitUntil([&] { return stock() >= shop->Input.Number; }, "the price in the collector", 200.0f);
    const float before = stock();
    for (int pull = 0; pull < 2; ++pull) {
        co_await player.Right.Pull(shop->Lever);
        co_await Wait(1.5f);
    }
    // Up to five fruit may arrive between the pulls. At a price of 20, say, the stock must start
    // below 35: the first pack leaves less than 15, and five more still don't reach 20.
    Expect(before < 2.0f * shop->Input.Number - 5.0f, "too little for a second pack");
    ExpectEqual(bought, 1, "the packs bought");
    // The same allowance of five covers fruit that came in while the price was being taken.
    Expect(stock() < before - shop->Input.Number + 5.0f, "the price to be taken");
    co_await player.WalkTo(Vector3(0.6f, 0.0f, -0.1f));
    co_await player.LookAt(shop->Loc_Spawn);
    player.Shot("shops");
    ExpectEqual(FindObjectOfType<SeedPack>()->Resource.Number, 1000000.0f, "the seeds in the pack");
    Expect(IsUnlocked("InfiniteBlusherSeeds"), "the pack's achievement");
}

}

// Returns as soon as the last key is released, so the caller has to wait for the achievement.
Routine PlayTheSong(Player& player) {
    co_await player.Teleport(Vector3(-2.6f, 0.0f, -2.6f));
    co_await player.Teleport(Vector3(-5.1f, 0.0f, -5.1f));
    co_await player.Face(Find("Piano"));
    co_await player.LookAt(Find("Piano/Keys"));
    player.Shot("piano");
    // The first try stumbles on its second note; the 8 keeps its last from starting the next.
    for (const int key : {1, 4, 5, 6, 5, 3, 2, 1, 8, 1, 3, 5, 6, 5, 3, 2, 1}) {
        // Runs before each key, the last one included, so neither the spoiled first try nor seven
        // right notes may unlock it.
        Expect(!IsUnlocked("PlayPianoSong"), "nothing before the last note");
        const Vector3 top = Find(fmt::format("Piano/Keys/Key{}/Number", key))->GetTransform().Position();
        // Comes down from 16 cm above the key and goes back up there, so that the hand passes over
        // the keys between two notes without striking them.
        co_await player.Right.Reach(top + Vector3(0.0f, 0.16f, 0.0f));
        co_await player.Right.Reach(top + Vector3(0.0f, 0.03f, 0.0f));
        co_await player.Right.Reach(top + Vector3(0.0f, 0.16f, 0.0f));
    }
}

// Waits for a price that others deliver, buys the pack and ends in the room with the pack stowed.
Routine BuyTheEndlessPack(Player& player, AchievementLog& achievements, std::string_view achievement) {
    const Ref<PurchaseStation> shop = Find<PurchaseStation>(Goals + "PackShop");
    co_await WaitUntil([=] { return shop->Collector->Resources[shop->Input.Flavor] >= shop->Input.Number; },
                       "the pack's price in the collector", 600.0f);
    co_await player.Teleport(StepFrom(shop->Lever->GetTransform().Position()));
    co_await player.Face(shop->Lever->GetTransform().Position());
    co_await player.Right.Pull(shop->Lever);
    co_await player.Right.Rest();
    co_await Unlocks(achievements, achievement, 5.0f);
    // Into the wallet: a pack left in the dish would stay behind in the hub when the room goes, on the next one's
    // floor.
    const std::vector<Ref<SeedPack>> packs = FindObjectsOfType<SeedPack>();
    // Other packs may be about, so the one nearest to the shop's spawn point is taken as the one
    // just bought.
    const Ref<SeedPack> pack = *std::ranges::min_element(packs, {}, [&](const Ref<SeedPack>& each) {
        return Distance(each->GetTransform().Position(), shop->Loc_Spawn->Position());
    });
    // The limit is on the squared speed: 1e-4 stands for 0.01 m/s. A pack still tumbling could
    // slip from under the hand.
    co_await WaitUntil([pack] { return LengthSquared(pack->GetComponent<Rigidbody>()->Velocity()) < 1e-4f; },
                       "the pack to come to rest in the dish", 3.0f);
    Hand& hand = MainHand(player);
    co_await hand.Grab(pack);
    co_await hand.Reach(hand.Position() + Axis::Up * 0.3f);
    co_await hand.Rest();
    co_await Stow(player);
    co_await EnterRoom(player);
}

VESSEN_SCENARIO(GoalsAndShops, .Name = "goals", .StartScene = "Assets/Game/Main") {
    // A bed of its own, since the challenge's clones pick from the middle and right spots of the
    // first one.
    const std::string spot = "Room/SecondBed/Middle";
    co_await Wait(2.0f);
    // Has to come first, as it expects one clone to be too slow and so needs a room with no others
    // in it.
    co_await Challenge(player);
    co_await SowAt(player, spot);
    co_await HoverOver(player.Right, spot);
    co_await BuyFromBucket(player, spot);
    co_await BuyByLever(player);
    // Pulling the lever has taken the hand away from the plant, so it is brought back before the
    // deliveries to the gauge.
    co_await HoverOver(player.Right, spot);
    co_await Gauge(player, spot);
}

VESSEN_SCENARIO(PianoSong, .Name = "piano", .StartScene = "Assets/Game/Main") {
    co_await Wait(2.0f);
    co_await PlayTheSong(player);
    co_await WaitUntil([] { return IsUnlocked("PlayPianoSong"); }, "the song's achievement");
}

}
