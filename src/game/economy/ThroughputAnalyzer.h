#pragma once

#include "game/economy/PatternFinder.h"
#include "utilities/general/ReactiveProperty.h"

#include <optional>

namespace vessen::inline game {

/// Turns a machine's irregular products into a steady rate. It trusts a repeating pattern of gaps most, since clones
/// loop; failing that, its window. The owner feeds it with Next and calls Step once in every fixed step.
class ThroughputAnalyzer {
public:
    /// The last eight seconds, smoothed by a median; or the mean since the last reset, once that has settled.
    enum class WindowType { FixedWindow, ExpandingWindow };

    int MinimumRequiredPatternRepeat = 2;
    int MinimumRequiredPatternLength = 2;  ///< gaps
    int MinimumRequiredPatternLengthSeconds = 4;
    /// Empty while there is no estimate.
    ReactiveProperty<std::optional<float>> ThroughputPerSecond;

    /// Seconds: after which an expanding window without products reads 0; which a fixed window's median spans.
    ThroughputAnalyzer(WindowType windowType, float expandingWindowNoInputTimeout, float fixedWindowMedianSize);

    void Next(float amount);
    void Step();
    void ResetExpandingWindow();

private:
    static constexpr int MaxPatternLength = 20;

    struct Sample {
        float Time;  ///< s
        float Value;
    };

    /// All that the mean needs of the products since the reset.
    struct Inputs {
        int Count = 0;
        int FirstFrame = 0;
        double Amount = 0.0;
    };

    void AddToPattern(float amount);
    void AnalyzePattern();
    void UpdateFixedWindow();
    void AddToExpandingWindow(float amount);
    bool IsExpandingWindowStable() const;
    void Publish();

    const WindowType windowType;

    PatternFinder patternFinder{MaxPatternLength};
    std::optional<int> patternLastProductFrame;
    std::vector<float> patternRecentInputs;
    std::optional<float> patternThroughput;

    const float fixedWindowMedianSize;
    std::vector<Sample> fixedWindow;
    std::vector<float> fixedWindowRecentEstimates;
    std::optional<float> fixedWindowThroughput;

    const float expandingWindowNoInputTimeout;
    float expandingWindowStartTime = 0.0f;
    Inputs expandingWindowInputs;
    std::vector<Sample> expandingWindowRecentEstimates;
    std::optional<float> expandingWindowThroughput;
};

}
