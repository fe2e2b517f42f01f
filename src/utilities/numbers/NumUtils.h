#pragma once

#include "engine/math/Scalar.h"

#include <span>
#include <string>

namespace vessen::inline utilities::NumUtils {

/// Halves go away from zero.
int NearestMultiple(int value, int factor);
float NearestMultiple(float value, float factor);
int NextHighestMultiple(int value, int factor);
float NextHighestMultiple(float value, float factor);
double NextHighestMultiple(double value, double factor);
/// The value nearest the target that whole increments lead to; halves go up.
float NearestValueByIncrement(float value, float targetValue, float increment);

/// With crossed bounds, max wins.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return std::min(max, std::max(min, value));
}

/// For two values within one period of each other.
template <class T>
T DistanceInModulo(T value, T target, T modulo) {
    const T distance = std::abs(value - target);
    return std::min(distance, modulo - distance);
}

float MapUnitToRange(float unitValue, float start, float end, bool clamp = false);
/// An empty range is a step from 0 to 1.
float MapValueToUnit(float fullValue, float start, float end, bool clamp = false);
float MapBetweenRanges(float value, float sourceRangeStart, float sourceRangeEnd, float destinationRangeStart,
                       float destinationRangeEnd, bool clamp = false);

/// True for 0 as well.
constexpr bool IsPowerOfTwo(int x) {
    return (x & (x - 1LL)) == 0;
}

/// The remainder with the sign of the modulus. A modulus of 0 gives the value back.
constexpr int Mod(int value, int modulo) {
    if (modulo == 0)
        return value;
    const int remainder = modulo == -1 ? 0 : value % modulo;
    return remainder != 0 && (remainder < 0) != (modulo < 0) ? remainder + modulo : remainder;
}

/// "-1,234,567": commas between groups of three digits.
std::string WithDigitGrouping(int value);

/// Throws for an empty list.
float Median(std::span<const float> list);

}
