#pragma once

#include "engine/math/Quaternion.h"

#include <fmt/format.h>

/// Vectors print as "(x, y, z)" and rotations as "(x, y, z, w)"; a format such as {:.2f} applies to each number.
template <int N>
struct fmt::formatter<glm::vec<N, float>> : fmt::formatter<float> {
    auto format(const glm::vec<N, float>& v, format_context& context) const {
        for (int i = 0; i < N; ++i) {
            context.advance_to(fmt::format_to(context.out(), "{}", i == 0 ? "(" : ", "));
            context.advance_to(formatter<float>::format(v[i], context));
        }
        return fmt::format_to(context.out(), ")");
    }
};

template <>
struct fmt::formatter<glm::quat> : fmt::formatter<glm::vec4> {
    auto format(const glm::quat& q, format_context& context) const {
        return formatter<glm::vec4>::format({q.x, q.y, q.z, q.w}, context);
    }
};
