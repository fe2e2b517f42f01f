/*
 * Shapes raw 32-bit draws into ranges, directions and rotations. Changing the number or order of
 * draws changes all later results for a seed.
 */
#include "engine/math/Random.h"

namespace vessen::inline engine {

int Random::Range(int low, int high) {
    if (high <= low)
        return low;
    // 64 bits hold the widest range. For a count of 6, a draw of 2^31 scales to 3.
    const auto count = static_cast<uint64_t>(int64_t{high} - low);
    return static_cast<int>(low + static_cast<int64_t>(source() * count >> 32));
}

double Random::NextDouble() {
    // 27 and 26 bits fill a double's 53.
    const uint64_t high = source() >> 5, low = source() >> 6;
    return static_cast<double>(high << 26 | low) * 0x1p-53;
}

Vector3 Random::OnUnitSphere() {
    // Even heights give even area on a sphere.
    const float height = Range(-1.0f, 1.0f);
    const float turn = Range(0.0f, 2.0f * Pi);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(turn), height, radius * std::sin(turn)};
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius.
    return direction * std::cbrt(Next());
}

Quaternion Random::Rotation() {
    const Quaternion facing = LookRotation(OnUnitSphere());
    return facing * AngleAxis(Range(0.0f, 360.0f), Axis::Forward);
}

}
