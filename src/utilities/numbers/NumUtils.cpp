/*
 * Rounds to multiples, maps between ranges and does a few other scalar jobs. The integer forms of
 * the rounding work in double, which holds every int exactly. MapBetweenRanges chains the two
 * other mappings, with the range 0 to 1 in between.
 */
#include "utilities/numbers/NumUtils.h"

#include <vector>

namespace vessen::inline utilities::NumUtils {

int NearestMultiple(int value, int factor) {
    return TruncateToInt(std::round(static_cast<double>(value) / factor) * factor);
}

float NearestMultiple(float value, float factor) {
    return static_cast<float>(std::round(static_cast<double>(value) / factor)) * factor;
}

int NextHighestMultiple(int value, int factor) {
    return TruncateToInt(NextHighestMultiple(static_cast<double>(value), static_cast<double>(factor)));
}

float NextHighestMultiple(float value, float factor) {
    return static_cast<float>(NextHighestMultiple(static_cast<double>(value), static_cast<double>(factor)));
}

double NextHighestMultiple(double value, double factor) {
    // Rounds toward positive infinity: with factor 5, 7 gives 10, -7 gives -5 and 10 stays 10.
    return std::ceil(value / factor) * factor;
}

float NearestValueByIncrement(float value, float targetValue, float increment) {
    // From 1 toward 8 by 3, floor((7 + 1.5) / 3) is 2 steps, which gives 7.
    return value + std::floor((targetValue - value + increment / 2.0f) / increment) * increment;
}

float MapUnitToRange(float unitValue, float start, float end, bool clamp) {
    return LerpUnclamped(start, end, clamp ? Clamp01(unitValue) : unitValue);
}

float MapValueToUnit(float fullValue, float start, float end, bool clamp) {
    // Equal ends would divide by zero. Reversed ends need no case: 8 in the range 10 to 0 gives
    // 0.2.
    if (start == end)
        return fullValue < start ? 0.0f : 1.0f;
    const float unit = (fullValue - start) / (end - start);
    return clamp ? Clamp01(unit) : unit;
}

float MapBetweenRanges(float value, float sourceRangeStart, float sourceRangeEnd, float destinationRangeStart,
                       float destinationRangeEnd, bool clamp) {
    return MapUnitToRange(MapValueToUnit(value, sourceRangeStart, sourceRangeEnd, clamp), destinationRangeStart,
                          destinationRangeEnd, clamp);
}

float Median(std::span<const float> list) {
    // Sorting a copy keeps the caller's order, and later calls on the thread reuse its memory.
    thread_local std::vector<float> sorted;
    sorted.assign(list.begin(), list.end());
    std::ranges::sort(sorted);
    const float upper = sorted.at(sorted.size() / 2);
    return sorted.size() % 2 ? upper : (sorted[sorted.size() / 2 - 1] + upper) / 2.0f;
}

std::string WithDigitGrouping(int value) {
    const std::string digits = std::to_string(value);
    const size_t first = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        // In "-1234" the comma comes before the 2, with three digits left; i > first keeps one
        // from leading "123456".
        if (i > first && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}
