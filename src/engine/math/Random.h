#pragma once

#include "engine/math/Quaternion.h"

#include <cstdint>
#include <random>

namespace vessen::inline engine {

/// A seeded generator that gives the same numbers everywhere, which the standard distributions do not promise.
class Random {
public:
    explicit Random(uint32_t seed = 0) : source(seed) {}

    /// 0 up to, but not including, 1.
    float Next() { return static_cast<float>(source() >> 8) * 0x1p-24f; }
    float Range(float low, float high) { return low + (high - low) * Next(); }
    /// 0 up to, but not including, 1, in steps of 2^-53: two draws.
    double NextDouble();
    /// Up to, but not including, high; low for an empty range.
    int Range(int low, int high);
    Vector3 OnUnitSphere();
    Vector3 InsideUnitSphere();
    Quaternion Rotation();

private:
    std::mt19937 source;
};

}
