/*
 * Pushes clone counts straight into a metric's ValueStream, with an empty optional for no count,
 * and checks both the verdict against a target and the board's wording.
 */
#include "game/goals/Metrics.h"
#include "engine/ui/TextBlock.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

using MetricsTest = EngineTest;

TEST_F(MetricsTest, AClonePuzzleAllowsOneCloneUpToItsTargetAndNoOtherWayOfCounting) {
    LoadObjects(R"({"name": "Board", "components": {"CloneNumberMetric": {}}})");
    CloneNumberMetric& metric = *Find<CloneNumberMetric>("Board");
    // With a target of 3, counts from 1 to 3 pass; 0 fails although it is below the target, and so
    // does having no count.
    for (const auto& [clones, met] : std::vector<std::pair<std::optional<float>, bool>>{
             {std::nullopt, false}, {0.0f, false}, {1.0f, true}, {3.0f, true}, {4.0f, false}}) {
        metric.ValueStream.SetValue(clones);
        EXPECT_EQ(metric.IsChallengeSatisfied(3.0f), met) << clones.value_or(-1);
    }

    // The metric does not accept the value 2, and the next step logs it as an error.
    metric.ReadFrom = static_cast<CloneNumberMetric::ReadFromStyle>(2);
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Invalid enum")));
}

TEST_F(MetricsTest, TheBoardCountsOneCloneInTheSingular) {
    LoadObjects(R"({"name": "Board", "components": {"CloneNumberMetric": {}, "TextBlock": {},
                    "MetricsDisplay": {"Metric": ".", "Text": "."}}})");
    CloneNumberMetric& metric = *Find<CloneNumberMetric>("Board");
    for (const auto& [clones, shown] : std::vector<std::pair<std::optional<float>, std::string>>{
             {1.0f, "1 clone"}, {2.0f, "2 clones"}, {0.0f, "0 clones"}, {std::nullopt, "--- clones"}}) {
        // No step follows, so the text has to change with the stream itself.
        metric.ValueStream.SetValue(clones);
        EXPECT_EQ(Find<TextBlock>("Board")->Text(), shown);
    }
}

}
}
