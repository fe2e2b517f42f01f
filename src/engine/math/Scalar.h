#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vessen::inline engine {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike std::clamp, defined for any bounds: the lower one wins.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// For numbers, vectors and colours.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where the value lies between the two, 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Eases 0..1 in and out.
constexpr float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// An exact half goes to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}

/// These three saturate, and give 0 for NaN.
int TruncateToInt(double value);
int RoundToInt(double value);
int FloorToInt(double value);

bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
/// Wraps into 0..length.
float Repeat(float value, float length);
/// The shortest signed turn, in degrees.
float DeltaAngle(float from, float to);

}
