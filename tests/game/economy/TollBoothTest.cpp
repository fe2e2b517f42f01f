/*
 * Works a toll booth by its lever and checks the bank, the booth's state, its text and its hint.
 * The fixture opens one booth over a given descriptor, and Booth() looks it up again on each call,
 * so it still works after a restart or a change of room. The running tolls start from a bank of 5,
 * which pays two charges of 2 and fails the third.
 */
#include "game/economy/TollBooth.h"

#include "EconomyTest.h"
#include "core/hud/HelpBubble.h"
#include "engine/effects/ParticleSystem.h"
#include "game/economy/TollBoothManager.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline tests {
namespace {

class TollBoothTest : public EconomyTest {
protected:
    // Doubled braces are fmt's escapes for literal ones; the single pair takes the toll's name.
    void OpenWith(std::string_view toll) {
        Open(fmt::format(R"({{"template": "Assets/Game/Economy/TollBooth", "components": {{
            "TollBooth": {{"TollDescriptor": "Assets/Resources/TollBooths/{}"}},
            "ShowHintOnResources": {{"Threshold": {{"Number": 10, "Flavor": "PluckPlantFruit"}}}}}}}})",
                         toll));
    }

    static TollBooth& Booth() { return *Find<TollBooth>("Room/TollBooth"); }

    void Pull() {
        Booth().Lever->SetValue(1.0f);
        Step(72);
    }
};

TEST_F(TollBoothTest, AOneTimeTollHintsRefusesAndIsBoughtOnce) {
    OpenWith("BalconyDoor");
    const Ref<ParticleSystem> sparkle = Find<ParticleSystem>("Room/TollBooth/Hint");
    EXPECT_EQ(Booth().Text->Text(), ResourceHelpers::SpriteTag(Pluck) + "\n10");
    Pull();
    Pull();
    EXPECT_FALSE(Booth().IsActive());
    EXPECT_EQ(FindObjectsOfType<HelpBubble>().size(), 1u);
    EXPECT_FALSE(sparkle->IsPlaying());

    Stockpile::Instance().AddResources({20, Pluck}, false);
    Step();
    EXPECT_TRUE(sparkle->IsPlaying());
    // The price of 10 is taken once: 15 left means 5 lay there before the 20 came, and a second
    // charge would leave 5. The sparkle stops although 15 is still above the threshold of 10.
    Pull();
    Booth().EngageLever();
    EXPECT_EQ(Banked(Pluck), 15.0f);
    EXPECT_FALSE(sparkle->IsPlaying());
}

TEST_F(TollBoothTest, ARunningTollSurvivesARestartAndFailsOnce) {
    OpenWith("StudyHarvester");
    Pull();
    SaveAndRestart();
    std::vector<TollBooth::TollState> states;
    const ScopedSubscription watch =
        Booth().State.Subscribe(nullptr, [&](TollBooth::TollState state) { states.push_back(state); });
    // Waiting for one charge first makes the next count a full interval.
    StepUntil([] { return Banked(Pluck) == 3.0f; });
    EXPECT_EQ(StepUntil([] { return Banked(Pluck) == 1.0f; }), 288);
    EXPECT_GT(Booth().Lever->GetValue(), 0.95f);
    EXPECT_EQ(StepUntil([] { return !Booth().IsActive(); }), 288);

    // Longer than one interval of 288 steps, so a second failure would show in the states.
    Step(300);
    EXPECT_THAT(states, ElementsAre(TollBooth::TollState::Active, TollBooth::TollState::UnPurchased));
    EXPECT_LT(Booth().Lever->GetValue(), 0.05f);
    EXPECT_EQ(Booth().Text->Text(), ResourceHelpers::SpriteTag(Pluck) + "\n30/min");
    EXPECT_EQ(Banked(Pluck), 1.0f);
}

TEST_F(TollBoothTest, ARunningTollIsChargedInAnotherRoomToo) {
    OpenWith("StudyHarvester");
    Pull();
    GoTo("Away");
    Step(3 * 288);
    GoTo("Here");
    EXPECT_EQ(Banked(Pluck), 1.0f);
    EXPECT_FALSE(Booth().IsActive());
}

TEST(TollBoothDescriptorTest, AChargeDropsItsFraction) {
    // A charge is four seconds of the rate, cut to a whole number: 29 a minute gives 1.93, so 1,
    // and 10 gives 0.67, so 0.
    for (const auto& [perMinute, charge] : {std::pair(10, 0), {15, 1}, {29, 1}, {30, 2}, {45, 3}, {105, 7}}) {
        TollBoothDescriptor toll;
        toll.CostContinuous.RatePerSecond = static_cast<float>(perMinute) / 60.0f;
        EXPECT_EQ(toll.ChargePerDeduction().Number, charge) << perMinute;
    }
}

}
}
