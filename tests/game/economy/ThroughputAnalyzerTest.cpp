/*
 * Drives a throughput analyzer by hand and checks when it gives a rate and which one. Begin makes
 * a fresh analyzer, Idle moves the hub and the analyzer on together, and DeliverAfter idles for
 * each gap before it reports a product. Gaps are in steps, 72 to the second, and Rate is empty
 * while there is no estimate. The last test feeds gaps straight to a PatternFinder and needs no
 * hub.
 */
#include "game/economy/ThroughputAnalyzer.h"

#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

using WindowType = ThroughputAnalyzer::WindowType;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::Optional;

class ThroughputAnalyzerTest : public ProfileTest {
protected:
    void Begin(WindowType type, float medianSeconds = 0.1f) {
        Step();
        analyzer.emplace(type, 10.0f, medianSeconds);
    }

    void Idle(int steps) {
        for (int step = 0; step < steps; ++step) {
            Step();
            analyzer->Step();
        }
    }

    // A gap of 0 delivers again within the same step, as the uneven loop below does.
    void DeliverAfter(std::initializer_list<int> gaps, float amount = 1.0f) {
        for (const int gap : gaps) {
            Idle(gap);
            analyzer->Next(amount);
        }
    }

    std::optional<float> Rate() const { return analyzer->ThroughputPerSecond.Value(); }

    std::optional<ThroughputAnalyzer> analyzer;
};

TEST_F(ThroughputAnalyzerTest, TrustsAPatternOfMoreThanFourSecondsUntilAProductIsOverdue) {
    Begin(WindowType::FixedWindow);
    // Three products two seconds apart span exactly four seconds, which is not yet enough to trust
    // the pattern, so the rate is 3 products over 8 seconds.
    DeliverAfter({0, 144, 144});
    Idle(10);
    EXPECT_THAT(Rate(), Optional(FloatEq(3.0f / 8.0f)));
    // 10 + 134 steps put the fourth product on the beat. The pattern now spans six seconds and
    // gives 0.5, until the next product is ten steps late.
    DeliverAfter({134});
    Idle(144);
    EXPECT_THAT(Rate(), Optional(FloatEq(0.5f)));

    Idle(10);
    EXPECT_THAT(Rate(), Optional(FloatEq(3.0f / 8.0f)));
    Idle(8 * 72);
    EXPECT_EQ(Rate(), std::nullopt);
}

TEST_F(ThroughputAnalyzerTest, AnUnevenLoopReadsSteadily) {
    Begin(WindowType::ExpandingWindow);
    for (int loop = 0; loop < 30; ++loop) {
        // One loop takes 200 + 0 + 88 = 288 steps, or four seconds, and brings 1 + 2 + 3 = 6
        // units, hence 1.5. From the fourth loop on, this must hold after each delivery.
        for (const auto& [gap, amount] : {std::pair(200, 1.0f), {0, 2.0f}, {88, 3.0f}}) {
            DeliverAfter({gap}, amount);
            if (loop >= 3)
                ASSERT_THAT(Rate(), Optional(FloatEq(1.5f))) << loop;
        }
    }
}

TEST_F(ThroughputAnalyzerTest, AFixedWindowFollowsAChangeAfterHalfItsMedian) {
    Begin(WindowType::FixedWindow, 0.5f);
    Idle(72);
    DeliverAfter({0}, 8.0f);
    // Half of the 0.5 second median is 18 steps. At 16 the old rate of 0 still wins, at 17 the
    // result is halfway, and at 18 the new rate of 1 takes over.
    Idle(16);
    EXPECT_EQ(Rate(), 0.0f);
    Idle(1);
    EXPECT_EQ(Rate(), 0.5f);
    Idle(1);
    EXPECT_EQ(Rate(), 1.0f);
}

TEST_F(ThroughputAnalyzerTest, AnExpandingWindowSpeaksOnlyWhenSettled) {
    Begin(WindowType::ExpandingWindow);
    std::vector<std::optional<float>> heard;
    analyzer->ThroughputPerSecond.Subscribe(nullptr, [&](std::optional<float> rate) { heard.push_back(rate); });
    // One step short of ten seconds there is still no rate. Shortly after, silence counts as a
    // rate of 0, which is announced once.
    Idle(719);
    EXPECT_EQ(Rate(), std::nullopt);
    Idle(10);
    EXPECT_THAT(heard, ElementsAre(std::nullopt, 0.0f));

    struct Case {
        int FirstGap, SecondGap;
        bool Settles;
    };
    // Estimates of 1 and 1.8; of 2 and 3; of infinity and 2.
    for (const Case& each : {Case{72, 8, false}, {36, 12, true}, {0, 72, false}}) {
        analyzer->ResetExpandingWindow();
        // The first product starts the clock. Gaps of 36 and 12 give 1 product in 36 steps and
        // then 2 in 48, which are rates of 2 and 3, close enough to settle on 3.
        DeliverAfter({5, each.FirstGap});
        EXPECT_EQ(Rate(), std::nullopt);
        DeliverAfter({each.SecondGap});
        Idle(1000);
        if (each.Settles)
            EXPECT_THAT(Rate(), Optional(FloatNear(3.0f, 0.001f)));
        else
            EXPECT_EQ(Rate(), std::nullopt) << each.FirstGap;
    }
}

TEST(PatternFinderTest, FollowsEveryCycleUpToItsLongestLength) {
    PatternFinder finder(4);
    for (int gap = 0; gap < 21; ++gap)
        finder.Next(gap % 2 ? 7 : 3);
    // Of the 21 gaps the first 20 make ten pairs of 3 and 7. The last is a 3 again, so one item of
    // the next round has matched.
    EXPECT_EQ(finder.ShortestRepeatingPattern()->ToString(), "Pattern: (Pattern: [3,7], Count: 10, MatchIdx: 1)");
    EXPECT_THAT(finder.LongestRepeatingPattern(2)->Pattern, ElementsAre(3, 7, 3, 7));
    EXPECT_EQ(finder.RepeatingPatterns(10).size(), 2u);
    EXPECT_EQ(finder.AllPatterns().size(), finder.ValidCyclingPatterns().size() + 4);
    // A gap of 5 fits none of the cycles, so all of them must be dropped at once.
    finder.Next(5);
    EXPECT_THAT(finder.ValidCyclingPatterns(), IsEmpty());
}

}
}
