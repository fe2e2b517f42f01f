/*
 * Checks the stockpile's payments, saving, panels and falling fruit, and what it gains from rooms
 * where the player is not. Each test opens the hub with an empty room and the five Pluck of the
 * configuration. Most then call the stockpile directly; the last one sets room records and lets
 * time pass.
 */
#include "EconomyTest.h"
#include "game/economy/Resource.h"

namespace vessen::inline tests {
namespace {

using StockpileTest = EconomyTest;

TEST_F(StockpileTest, PaysAllOrNothingAndSavesWholeUnits) {
    Open();
    Stockpile& bank = Stockpile::Instance();
    // Leaves 4.9, so a price of 5 is refused outright and nothing is taken in part.
    bank.ChangeResources(Pluck, -0.1f);
    EXPECT_FALSE(bank.TryDeductResources({5, Pluck}));
    // Drops earlier warnings, so that the next check sees only the one from the -6.
    log.Take(LogLevel::Warning);
    bank.ChangeResources(Pluck, -6.0f);
    EXPECT_THAT(log.Take(LogLevel::Warning),
                ElementsAre("Cannot deduct [-6] [PluckPlantFruit]. The stockpile only has [4.9] [PluckPlantFruit]."));
    EXPECT_TRUE(bank.TryDeductResources({1, Pluck}));
    SaveAndRestart();
    // 4.9 less the 1 that was paid is 3.9, and the save keeps the 3 whole units.
    EXPECT_EQ(Banked(Pluck), 3.0f);

    // An empty stockpile is not a new game.
    EXPECT_TRUE(Stockpile::Instance().TryDeductResources({3, Pluck}));
    SaveAndRestart();
    // Five here would mean that the starting resources had been handed out again.
    EXPECT_EQ(Banked(Pluck), 0.0f);
}

TEST_F(StockpileTest, KindsMoveUpThePanelsAsOthersRunOut) {
    Open();
    const auto panels = [] { return std::vector{TextOf("Stockpile/Top/Panel"), TextOf("Stockpile/Top/Panel2")}; };
    Stockpile::Instance().AddResources({5, Cut}, false);
    EXPECT_THAT(panels(), ElementsAre(Label(5, Pluck), Label(5, Cut)));
    Stockpile::Instance().TryDeductResources({5, Pluck});
    EXPECT_THAT(panels(), ElementsAre(Label(5, Cut), ""));
    // Pluck returns to the first panel though it was added after Cut, so the panels do not follow
    // the order of arrival.
    Stockpile::Instance().AddResources({5, Pluck}, false);
    EXPECT_THAT(panels(), ElementsAre(Label(5, Pluck), Label(5, Cut)));
}

TEST_F(StockpileTest, EachUnitFallsDownAChuteOfItsOwnForASecond) {
    Open();
    // Passing true makes the units fall as objects. Three different x positions show that no two
    // share a chute, and by step 74 all of them have gone.
    Stockpile::Instance().AddResources({3, Cut}, true);
    Step(70);
    std::set<float> chutes;
    for (const Ref<Resource>& fruit : FindObjectsOfType<Resource>()) {
        chutes.insert(fruit->GetTransform().Position().x);
        EXPECT_LT(fruit->GetTransform().Position().y, 0.0f);
    }
    EXPECT_EQ(chutes.size(), 3u);
    Step(4);
    EXPECT_FALSE(FindObjectOfType<Resource>());
}

TEST_F(StockpileTest, OtherRoomsProduceAndArePumpedAtTheirMeasuredRates) {
    struct Case {
        std::optional<float> PumpRate;
        float Banked, Waiting;
    };
    Open();
    Record("Here").GeneratedRate = {1.0f, Pluck};
    Record("Here").PumpRatePerSec = 1.0f;
    // Each run lasts 20 seconds at 0.5 per second, so the room makes 10. Without a pump all 10
    // wait; at 2 per second all are banked; at 0.2 per second 4 are banked and 6 wait.
    for (const Case& each : {Case{std::nullopt, 0.0f, 10.0f}, {2.0f, 10.0f, 0.0f}, {0.2f, 4.0f, 6.0f}}) {
        Record("Away") = {.GeneratedRate = ResourceRate{0.5f, Cut}, .PumpRatePerSec = each.PumpRate};
        const float before = Banked(Cut);
        int dropped = 0;
        Ref<Resource> falling;
        for (int step = 0; step < 20 * 72; ++step) {
            Step();
            const Ref<Resource> seen = FindObjectOfType<Resource>();
            // Counts a fruit when it is a different object from the one seen in the last step.
            // This works because units come at least two seconds apart and each falls for about
            // one.
            dropped += seen && seen != falling;
            falling = seen;
        }
        EXPECT_NEAR(Banked(Cut) - before, each.Banked, 0.01f);
        EXPECT_NEAR(Record("Away").Resources[Cut], each.Waiting, 0.01f);
        EXPECT_EQ(dropped, each.Banked);
        Record("Away") = {};
        // Lets the last fruit vanish, so that the next case does not count it.
        Step(80);
    }
    // The room that the player is in has both rates set as well, yet it must not add to the five
    // Pluck.
    EXPECT_EQ(Banked(Pluck), 5.0f);
}

}
}
