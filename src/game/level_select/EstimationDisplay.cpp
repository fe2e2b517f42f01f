/*
 * Switches a text readout between not analyzed, analyzing and finished, and grows a line graph of
 * the rate. The graph's points live in the LineRenderer, and scale records how far they have been
 * squeezed, so the two must be reset together.
 */
#include "game/level_select/EstimationDisplay.h"

#include "engine/effects/LineRenderer.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/ResourceHelpers.h"
#include "utilities/numbers/NumUtils.h"

#include <fmt/format.h>

namespace vessen::inline game {

VESSEN_REGISTER(EstimationDisplay);

void EstimationDisplay::Describe(TypeInfo<EstimationDisplay>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("ReadyText", &EstimationDisplay::ReadyText)
        .Field("MetricText", &EstimationDisplay::MetricText)
        .Field("AllText", &EstimationDisplay::AllText)
        .Field("Graph", &EstimationDisplay::Graph);
}

void EstimationDisplay::ClearDisplay() {
    Graph->SetPositionCount(0);
    Graph->GetGameObject().SetActive(false);
    // New points are placed by this scale, so it goes back to 1 along with the emptied graph.
    scale = 1.0f;
    MetricText->GetGameObject().SetActive(false);
    ReadyText->SetText("Room not yet analyzed.");
}

void EstimationDisplay::SetAnalyzing() {
    AllText->SetActive(true);
    // Hides the graph but keeps its points; AddDataPoint shows it again.
    Graph->GetGameObject().SetActive(false);
    MetricText->GetGameObject().SetActive(true);
    MetricText->SetText("");
    ReadyText->SetText("<mark=#000000A0> Analyzing... </mark>");
}

void EstimationDisplay::SetEstimate(const ResourceRate& estimate) {
    // Only a rate of exactly zero counts as no output.
    const bool none = estimate.RatePerSecond == 0.0f;
    Graph->GetGameObject().SetActive(!none);
    MetricText->GetGameObject().SetActive(true);
    MetricText->SetText(none ? std::string("<mark=#000000A0> No output detected. </mark>")
                             : fmt::format("<mark=#000000A0> {} {}/min </mark>",
                                           NumUtils::WithDigitGrouping(estimate.RatePerMinute()),
                                           ResourceHelpers::SpriteTag(estimate.Flavor)));
    ReadyText->SetText("Ready for archival.");
}

void EstimationDisplay::AddDataPoint(float estimate) {
    Graph->GetGameObject().SetActive(true);
    const int count = Graph->PositionCount();
    // A rate of 62.5 is half of GraphFullRate and lands at a height of 0.05.
    const float y = NumUtils::MapBetweenRanges(estimate, 0.0f, GraphFullRate, 0.0f, GraphHeight);
    // The index is scaled like the points already stored, so spacing stays even after a squeeze.
    const float x = scale * -(static_cast<float>(count) * GraphStep);
    points.clear();
    for (int i = 0; i < count; ++i)
        points.push_back(Graph->Position(i));
    // One point draws no line, so the first gets a companion half a step to its right at the same
    // height.
    if (points.empty())
        points.emplace_back(x + GraphStep / 2.0f, y, 0.0f);
    points.emplace_back(x, y, 0.0f);
    // At scale 1 a count of 12 gives x = -0.48, past the width: every point is halved, this one to
    // -0.24, and the next lands at 0.5 * -0.52 = -0.26.
    if (x < -GraphWidth) {
        scale /= 2.0f;
        for (Vector3& point : points)
            point.x /= 2.0f;
    }
    Graph->SetPositions(points);
}

}
