/*
 * Saturating conversions to int, and stepping and wrapping of floats.
 */
#include "engine/math/Scalar.h"

namespace vessen::inline engine {

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN would slip through Clamp, and casting it or an out-of-range value is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

bool Approximately(float a, float b) {
    // The tolerance is relative, so nothing but zero is close to zero.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float Repeat(float value, float length) {
    // -30 in 360 gives 330. A tiny negative value can round up to length itself.
    return length > 0.0f ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0.0f;
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360.0f);
    // From 350 to 10 gives 20, from 10 to 350 gives -20; exactly 180 stays positive.
    return delta > 180.0f ? delta - 360.0f : delta;
}

}
