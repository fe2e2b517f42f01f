#pragma once

#include "engine/math/Vector.h"

#include <optional>
#include <string>
#include <string_view>

namespace vessen::inline engine {

/// An sRGB colour as a designer picks it, each channel 0 to 1 (more for a glow). Alpha is not premultiplied.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;

    /// "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);
    /// "RRGGBBAA".
    std::string ToHex() const;
    /// What lighting sums.
    Vector4 ToLinear() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1}, Color::Black{0, 0, 0}, Color::Clear{0, 0, 0, 0},
    Color::Gray{0.5f, 0.5f, 0.5f}, Color::Red{1, 0, 0}, Color::Green{0, 1, 0}, Color::Blue{0, 0, 1},
    Color::Yellow{1, 1, 0}, Color::Cyan{0, 1, 1}, Color::Magenta{1, 0, 1};

}
