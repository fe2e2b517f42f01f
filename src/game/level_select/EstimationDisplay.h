#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline engine {
class LineRenderer;
class TextBlock;
}

namespace vessen::inline game {

/// The console's readout of its measurement: analysing, the rate with a graph of its history, or nothing yet.
class EstimationDisplay final : public CoroutineBehaviour {
public:
    static constexpr float GraphStep = 0.04f;       ///< m between points, before squeezing
    static constexpr float GraphWidth = 0.45f;      ///< m; beyond it the history is squeezed to half
    static constexpr float GraphHeight = 0.1f;      ///< m, at GraphFullRate
    static constexpr float GraphFullRate = 125.0f;  ///< units a minute

    Ref<TextBlock> ReadyText, MetricText;
    Ref<GameObject> AllText;
    /// In the display's own space; new points go to the left.
    Ref<LineRenderer> Graph;

    EstimationDisplay() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<EstimationDisplay>& type);

    void ClearDisplay();
    void SetAnalyzing();
    void SetEstimate(const ResourceRate& estimate);
    /// Units a minute.
    void AddDataPoint(float estimate);

private:
    float scale = 1.0f;
    /// The graph's points while one is added, kept for their room: a step that adds one allocates nothing.
    std::vector<Vector3> points;
};

}
