/*
 * Sorts keys by time on construction, then blends the two keys around a given time with a cubic
 * Hermite polynomial. Linear and EaseInOut differ only in the slopes they leave on the keys.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace vessen::inline engine {

Curve::Curve(std::vector<Key> unsorted) : keys(std::move(unsorted)) {
    // Keys at the same time keep their given order, so a pair makes a jump and the later one wins
    // from that time on.
    std::ranges::stable_sort(keys, {}, &Key::Time);
}

Curve Curve::Linear(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    for (size_t i = 1; i < curve.keys.size(); ++i) {
        Key &from = curve.keys[i - 1], &to = curve.keys[i];
        from.OutSlope = to.InSlope = to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0.0f;
    }
    return curve;
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    // The first key strictly after the time, so the span below is above zero even where keys share
    // a time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::Time);
    if (next == keys.begin())
        return keys.front().Value;
    if (next == keys.end())
        return keys.back().Value;

    const Key &from = next[-1], &to = *next;
    const float span = to.Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rise = to.Value - from.Value, out = from.OutSlope * span, in = to.InSlope * span;
    // Slopes are per unit of time, hence scaled by the span. With both zero, a rise of 10 has
    // reached 1.5625 at t = 0.25.
    return from.Value + t * (out + t * (3.0f * rise - 2.0f * out - in + t * (out + in - 2.0f * rise)));
}

}
