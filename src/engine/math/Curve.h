#pragma once

#include <vector>

namespace vessen::inline engine {

/// A number that follows keys through cubic spans, and holds its first and last value beyond them.
class Curve {
public:
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
        float InSlope = 0.0f;
        float OutSlope = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    /// Straight spans: the keys' own slopes are replaced.
    static Curve Linear(std::vector<Key> keys);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 without keys.
    float Evaluate(float time) const;
    /// In order of time.
    const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};

}
