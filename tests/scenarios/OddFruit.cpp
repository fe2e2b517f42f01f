/*
 * Tries out the pond's throwable fruit in one scene: a pouch drawn too far, a clone's repeated
 * shots, a drop burst by a hand and a pop fruit held too long. The first three share the plant at
 * the sling, so each waits for a ripe drop before it begins, and the clone is deleted before the
 * next one shoots. A fruit's end is noticed by its Ref turning false, so whatever is needed from
 * it afterwards is read while it still exists. The scenario finishes by growing and batting a
 * float fruit.
 */
#include "engine/effects/ParticleSystem.h"
#include "engine/system/Time.h"
#include "game/plants/LilypadPlant.h"
#include "game/plants/PopFruit.h"
#include "game/plants/WaterFruit.h"
#include "scenarios/Floating.h"
#include "script/Cloning.h"
#include "script/Gardening.h"
#include "script/Scenario.h"
#include "script/Slinging.h"

namespace vessen::inline script {
namespace {

Ref<WaterPlant> Slingshot() {
    return PlantOn<WaterPlant>(Find<PlanterSpot>("Sling"));
}

/// Drops that have left their pouch.
std::vector<Ref<WaterFruit>> Flying() {
    std::vector<Ref<WaterFruit>> found;
    // Only the flag is looked at and not the speed, so a drop at rest counts too for as long as it
    // exists.
    for (const Ref<WaterFruit>& fruit : FindObjectsOfType<WaterFruit>())
        if (fruit->ExplodeOnGrab)
            found.push_back(fruit);
    return found;
}

/// Where each drop was in the step before the floor took it, until there are so many.
Routine WatchLandings(std::vector<Vector3>& landings, size_t count) {
    std::vector<std::pair<Ref<WaterFruit>, Vector3>> watched;
    while (landings.size() < count) {
        // A drop is added once, with a placeholder position that the next loop overwrites in the
        // same step.
        for (const Ref<WaterFruit>& fruit : Flying())
            if (std::ranges::find(watched, fruit, &std::pair<Ref<WaterFruit>, Vector3>::first) == watched.end())
                watched.emplace_back(fruit, Vector3());
        // Lost drops are skipped here, which leaves their last position as it was in the step
        // before they vanished.
        for (auto& [fruit, last] : watched)
            if (fruit)
                last = fruit->GetTransform().Position();
        // Two drops lost in one step are both added, so the list can end up longer than asked:
        // with 3 of 4 landings found, two more make 5.
        for (const auto& [fruit, last] : watched)
            if (!fruit)
                landings.push_back(last);
        // Without this a lost drop would be added again in each later step and fill the list by
        // itself.
        std::erase_if(watched, [](const auto& each) { return !each.first; });
        co_await WaitSteps(1);
    }
}

Routine StandBy(Player& player, Ref<WaterPlant> plant) {
    co_await player.WalkTo(Vector3(-0.45f, 0.0f, 0.25f));
    co_await player.LookAt(plant->SlingHold);
}

/// The band lets go of a hand that goes too far, which counts as letting go.
Routine OverdrawnPouchSlips(Player& player) {
    const Ref<WaterPlant> plant = Slingshot();
    co_await StandBy(player, plant);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the drop to ripen");
    // Remembered while it is still in the pouch, so that the throw shows as the plant no longer
    // having this same fruit.
    const Ref<KVRInteractableItem> drop = plant->Fruit();
    co_await player.Right.Grab(plant->SlingHold);
    Expect(player.Right.Held() == plant->SlingHold, "the hand to hold the pouch");
    const Vector3 grip = player.Right.Position();
    co_await player.Right.Reach(grip + Vector3(0.35f, -0.15f, -0.25f), 0.5f);
    co_await player.LookAt(Lerp(plant->SlingJointMarker->Position(), player.Right.Position(), 0.6f));
    player.Shot("drawn");
    // Measured from the first grip, like the reach before it: that one ended about 0.46 m away and
    // kept the pouch, while this one goes to about 0.76 m.
    co_await player.Right.Reach(grip + Vector3(0.0f, -0.25f, -0.72f), 0.3f);
    // The grip is still pressed while nothing is held, so the pouch went without the hand opening.
    Expect(player.Right.Controller().Grip > 0.5f && !player.Right.Held(), "the pouch to slip from a closed hand");
    co_await WaitUntil([=] { return plant->Fruit() != drop; }, "the drop to be thrown");
    co_await player.Right.Release();
    co_await player.Right.Rest();
}

/// A clone draws the same shot every loop, and the drop lands on the same spot of the floor.
Routine CloneShotsLandAlike(Player& player) {
    const Ref<WaterPlant> plant = Slingshot();
    const Vector3 target(-1.7f, 0.05f, 2.6f);
    co_await ChooseLength(player, 2);
    co_await StandBy(player, plant);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the drop to ripen");
    // The lambda captures nothing and takes what it needs as parameters: a coroutine copies its
    // parameters into its frame, but not its captures. The player goes by reference and must
    // outlive the routine.
    co_await Record(player, [](Player& player, Ref<WaterPlant> plant, Vector3 target) -> Routine {
        co_await Sling(player.Right, plant, target, 0.75f);
        co_await player.Right.Rest();
    }(player, plant, target));
    co_await player.WalkTo(Vector3(0.6f, 0.0f, -0.4f));
    co_await player.LookAt(target + Vector3(0.8f, 0.6f, -1.2f));
    co_await WaitForLoopFrame(NewestClone());

    std::vector<Vector3> landings;
    // The picture is taken beside the watch and not before it, so waiting for the shot doesn't
    // cost a landing.
    co_await Together(WatchLandings(landings, 4), [](Player& player, Ref<WaterPlant> plant) -> Routine {
        co_await WaitUntil([=] { return !Flying().empty(); }, "the clone's shot", 5.0f);
        co_await WaitSteps(StepsFor(0.2f));
        player.Shot("clone-shot");
        (void)plant;
    }(player, plant));
    // The spread is the greatest distance from the first landing, not between any two: landings
    // 0.8 mm to either side of the first give 0.8 mm, though they lie 1.6 mm apart.
    float spread = 0.0f;
    for (const Vector3& landing : landings)
        spread = std::max(spread, Distance(landing, landings.front()));
    fmt::print("The clone's drops landed within {:.6f} m of {:.3f}, {:.3f} m from the aim.\n", spread, landings.front(),
               Distance(landings.front(), target));
    // Agreement between the shots is held to a millimetre, while the aim itself may be off by 25
    // cm.
    Expect(spread < 0.001f, fmt::format("the landings to agree, not to spread {:.4f} m", spread));
    ExpectNear(landings.front(), target, 0.25f, "the first landing, by the aim");
    co_await DeleteClone(player, NewestClone());
}

/// A gentle lob onto the pad, which lights up, and a hand that closes on the drop there.
Routine GrabBurstsADrop(Player& player) {
    const Ref<WaterPlant> plant = Slingshot();
    const Ref<LilypadPlant> pad = Find<LilypadPlant>("Pad");
    co_await StandBy(player, plant);
    co_await WaitUntil([=] { return plant->IsRipe(); }, "the drop to ripen");
    const Ref<WaterFruit> drop = plant->Fruit()->GetComponent<WaterFruit>();
    co_await Sling(player.Right, plant, Spot(pad) + Vector3(0.0f, 0.09f, -0.05f), 1.0f);
    co_await player.Right.Rest();
    co_await WaitUntil([=] { return pad->IsGlowing(); }, "the drop to land on the pad");
    // The drop is tested before its body is read, so one that bursts early makes the wait run out
    // instead of being dereferenced.
    co_await WaitUntil([=] { return drop && Length(drop->GetComponent<Rigidbody>()->Velocity()) < 0.02f; },
                       "the drop to come to rest on the pad", 3.0f);
    co_await player.WalkTo(Vector3(-0.4f, 0.0f, 1.4f));
    co_await player.LookAt(drop);
    player.Shot("drop-on-pad");
    // Kept before the hand closes, since the drop can't be asked once it has burst; the splash is
    // then looked for within 10 cm of here.
    const Vector3 place = drop->GetTransform().Position();
    co_await player.Right.Reach(Spot(drop) + Vector3(0.0f, 0.02f, 0.0f));
    co_await player.Right.Squeeze();
    co_await WaitSteps(2);
    // The closed hand may catch the pad below instead.
    Expect(!drop, "the drop to burst in the hand");
    Expect(std::ranges::any_of(FindObjectsOfType<ParticleSystem>(),
                               [&](const Ref<ParticleSystem>& splash) {
                                   return Distance(splash->GetTransform().Position(), place) < 0.1f;
                               }),
           "a splash where it was");
    co_await WaitSteps(4);
    player.Shot("splash");
    co_await player.Right.Release();
    co_await player.Right.Rest();
}

/// A pop fruit held from the moment it comes off bursts in the step after three seconds.
Routine PopFruitBurstsPastThreeSeconds(Player& player) {
    const Ref<PluckPlant> plant = PlantOn<PluckPlant>(Find<PlanterSpot>("Pop"));
    co_await player.WalkTo(Vector3(0.0f, 0.0f, 0.3f));
    co_await player.LookAt(plant->FruitPosition);
    co_await Pluck(player.Right, plant);
    const Ref<PopFruit> fruit = player.Right.Held()->GetComponent<PopFruit>();
    const int64_t taken = Time::FixedStepCount();
    co_await player.Right.Reach(player.HeadPosition() + Vector3(0.05f, -0.25f, 0.35f), 0.5f);
    co_await player.LookAt(fruit);
    co_await WaitUntil([=] { return fruit->HoldTime() > 2.6f; }, "the fruit to heat");
    player.Shot("pop-fruit-hot");
    Expect(static_cast<bool>(fruit), "the pop fruit to last 2.6 s in the hand");
    // What the fruit had counted in the step before it burst, and the steps since the hand took it.
    float counted = 0.0f;
    // The time is read before each step, so after the burst it still has the last value the fruit
    // reported. The limit of one second is ample from 2.6 s on, and a fruit that outlasts it fails
    // the check below.
    for (int steps = 0; fruit && steps < StepsFor(1.0f); ++steps) {
        counted = fruit->HoldTime();
        co_await WaitSteps(1);
    }
    Expect(!fruit, "the pop fruit to burst");
    const int64_t steps = Time::FixedStepCount() - taken;
    fmt::print("The pop fruit burst {} steps after it was taken, having counted {:.4f} s held a step before.\n", steps,
               counted);
    // Pins the burst to a single step. With steps of 0.02 s, a last count of 2.99 passes, as the
    // next step makes 3.01, but 2.97 fails, as the fruit would have burst a step early.
    Expect(counted <= 3.0f && counted + Time::FixedDeltaTime() > 3.0f,
           fmt::format("it to burst in the step that holds it past 3 s, not after {:.4f} s", counted));
    Expect(!player.Right.Held(), "the hand to be empty");
    co_await WaitSteps(4);
    player.Shot("pop");
    co_await player.Right.Release();
}

}

VESSEN_SCENARIO(OddFruit, .Name = "odd-fruit", .StartScene = "Assets/Dev/Pond") {
    co_await Wait(0.5f);
    co_await player.LookAt(Vector3(-0.2f, 0.9f, 1.2f));
    player.Shot("pond");
    co_await OverdrawnPouchSlips(player);
    co_await CloneShotsLandAlike(player);
    co_await GrabBurstsADrop(player);
    co_await PopFruitBurstsPastThreeSeconds(player);
    co_await player.WalkTo(Vector3());
    co_await TakeSeed(player, ResourceFlavor::FloatFruitSeed);
    const Ref<PlanterSpot> spot = Find<PlanterSpot>("Free");
    co_await Plant(MainHand(player), spot);
    // The plant is looked up only now, because the spot has none until the seed is planted.
    co_await BatFloatFruitFrom(player, PlantOn<FloatPlant>(spot), Vector3(0.6f, 0.0f, -0.45f));
}

}
