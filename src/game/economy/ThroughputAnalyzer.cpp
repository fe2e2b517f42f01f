/*
 * Estimates a rate per second from products that arrive one at a time. Next records each product
 * and Step lets time pass without one; both end in Publish, which picks the value that listeners
 * see. Two estimators run side by side: one looks for a repeating series of gaps between products,
 * the other is the fixed or expanding window chosen at construction. Gaps are counted in fixed
 * frames and the windows' sample times come from the harness clock, so results follow game steps
 * and not real time.
 */
#include "game/economy/ThroughputAnalyzer.h"

#include "core/harness/GameHarness.h"
#include "utilities/numbers/NumUtils.h"

#include <numeric>

namespace vessen::inline game {
namespace {

constexpr float FixedWindowSeconds = 8.0f;
/// An expanding window is stable when its estimates of so many seconds, and at least so many of them, spread by less
/// than this share of their middle.
constexpr float StabilitySeconds = 10.0f;
constexpr size_t StabilityEstimates = 5;
constexpr float StableSpread = 0.55f;

void AppendKeepingLast(std::vector<float>& values, float value, int most) {
    values.push_back(value);
    if (std::ssize(values) > most)
        values.erase(values.begin(), values.end() - most);
}

}

ThroughputAnalyzer::ThroughputAnalyzer(WindowType windowType, float expandingWindowNoInputTimeout,
                                       float fixedWindowMedianSize)
    : windowType(windowType), fixedWindowMedianSize(fixedWindowMedianSize),
      expandingWindowNoInputTimeout(expandingWindowNoInputTimeout) {
    if (windowType == WindowType::ExpandingWindow)
        ResetExpandingWindow();
}

void ThroughputAnalyzer::Next(float amount) {
    AddToPattern(amount);
    if (windowType == WindowType::ExpandingWindow) {
        AddToExpandingWindow(amount);
    } else if (windowType == WindowType::FixedWindow) {
        fixedWindow.push_back({GameHarness::FixedTime(), amount});
        UpdateFixedWindow();
    } else {
        throw Error("The window type [{}] is out of range.", static_cast<int>(windowType));
    }
    Publish();
}

void ThroughputAnalyzer::Step() {
    // The gap still open since the last product is tested too, so a pattern can be given up while
    // the machine is silent, without waiting for another product to close the gap.
    if (patternLastProductFrame &&
        patternFinder.RemovePatternsWithLowerNextToken(GameHarness::FixedFrameCount() - *patternLastProductFrame))
        AnalyzePattern();

    if (windowType == WindowType::FixedWindow)
        UpdateFixedWindow();
    else if (expandingWindowInputs.Count == 0 &&
             GameHarness::FixedTime() - expandingWindowStartTime > expandingWindowNoInputTimeout)
        expandingWindowThroughput = 0.0f;
    Publish();
}

void ThroughputAnalyzer::ResetExpandingWindow() {
    expandingWindowRecentEstimates.clear();
    expandingWindowInputs = {};
    expandingWindowThroughput.reset();
    expandingWindowStartTime = GameHarness::FixedTime();
    Publish();
}

void ThroughputAnalyzer::AddToPattern(float amount) {
    const int frame = GameHarness::FixedFrameCount();
    const std::optional<int> previous = std::exchange(patternLastProductFrame, frame);
    if (!previous)
        return;
    // The first product closes no gap and its amount is left out, so each stored amount belongs to
    // the gap before it. The list is as long as the finder's maximum pattern, which lets
    // AnalyzePattern step back by a whole match.
    AppendKeepingLast(patternRecentInputs, amount, MaxPatternLength);
    patternFinder.Next(frame - *previous);
    AnalyzePattern();
}

void ThroughputAnalyzer::AnalyzePattern() {
    // Cleared first, so that each early return below leaves Publish to fall back on the window.
    patternThroughput.reset();
    const PatternMatch* match = patternFinder.LongestRepeatingPattern(MinimumRequiredPatternRepeat);
    if (!match || match->TotalTokens() < MinimumRequiredPatternLength ||
        match->PatternTimeWithRepeats() <= static_cast<float>(MinimumRequiredPatternLengthSeconds))
        return;
    const auto end = patternRecentInputs.end();
    // One repeat's amounts over one repeat's time: amounts of 1 and 2 in a pattern of 1.5 s give 2
    // a second.
    patternThroughput = std::accumulate(end - match->Length(), end, 0.0f) / match->PatternTime();
}

void ThroughputAnalyzer::UpdateFixedWindow() {
    const float start = GameHarness::FixedTime() - FixedWindowSeconds;
    std::erase_if(fixedWindow, [&](const Sample& product) { return product.Time < start; });
    float sum = 0.0f;
    for (const Sample& product : fixedWindow)
        sum += product.Value;

    // The median's span in seconds becomes a number of estimates, at least one: 0.5 s at a target
    // of 60 steps a second keeps the last 30.
    const int medianSteps = std::max(TruncateToInt(fixedWindowMedianSize * GameHarness::FixedFPSTarget()), 1);
    AppendKeepingLast(fixedWindowRecentEstimates, sum / FixedWindowSeconds, medianSteps);
    // An empty window reports no estimate at once, even while older nonzero estimates would still
    // hold the median up.
    fixedWindowThroughput = sum == 0.0f ? std::nullopt : std::optional(NumUtils::Median(fixedWindowRecentEstimates));
}

void ThroughputAnalyzer::AddToExpandingWindow(float amount) {
    Inputs& inputs = expandingWindowInputs;
    inputs.Amount += amount;
    if (++inputs.Count == 1) {
        inputs.FirstFrame = GameHarness::FixedFrameCount();
        return;
    }

    const double frames = GameHarness::FixedFrameCount() - inputs.FirstFrame;
    // Products number one more than the gaps between them, hence the two divisors. With a target
    // of 60 steps a second, three products of 4 at frames 0, 60 and 120 have a mean gap of 120 / 2
    // / 60 = 1 s, so the estimate is 4 a second.
    const double meanGap = frames / (inputs.Count - 1) / GameHarness::FixedFPSTarget();
    const auto estimate = static_cast<float>(inputs.Amount / inputs.Count / meanGap);
    Log::Info("(ThroughputAnalyzer) Throughput estimate: {}   with {} products", estimate, inputs.Count);

    std::vector<Sample>& recent = expandingWindowRecentEstimates;
    recent.push_back({GameHarness::FixedTime(), estimate});
    // Old estimates go only while more than the minimum remain, so a slow machine whose products
    // lie far apart can still settle.
    while (recent.size() > StabilityEstimates && recent.front().Time < GameHarness::FixedTime() - StabilitySeconds)
        recent.erase(recent.begin());
    expandingWindowThroughput = IsExpandingWindowStable() ? std::optional(estimate) : std::nullopt;
}

bool ThroughputAnalyzer::IsExpandingWindowStable() const {
    if (expandingWindowRecentEstimates.size() < 2)
        return false;
    const auto [least, most] = std::ranges::minmax(expandingWindowRecentEstimates, {}, &Sample::Value);
    // Products of a single step give an infinite estimate, and so a ratio that is not a number and never passes.
    const float ratio = (most.Value - least.Value) / ((least.Value + most.Value) * 0.5f);
    Log::Info("(ThroughputAnalyzer) StabilityRatio: {}", ratio);
    // Estimates from 1.0 to 1.5 give 0.5 / 1.25 = 0.4 and pass; from 1.0 to 2.0 they give about
    // 0.67 and do not.
    return ratio < StableSpread;
}

void ThroughputAnalyzer::Publish() {
    // The test is for presence and not size, so an expanding window's 0 is published as a rate.
    // Only the chosen window type ever fills its value.
    const std::optional<float> window = expandingWindowThroughput ? expandingWindowThroughput : fixedWindowThroughput;
    ThroughputPerSecond.SetValue(patternThroughput ? patternThroughput : window);
}

}
