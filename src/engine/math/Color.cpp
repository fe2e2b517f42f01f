/*
 * Turns hex text into sRGB floats and back, and sRGB into linear light.
 */
#include "engine/math/Color.h"

#include <charconv>
#include <fmt/format.h>

namespace vessen::inline engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9))
        return std::nullopt;

    // One digit is divided by 15 and a pair by 255, so "#F80" and "#FF8800" give the same colour.
    const size_t digits = text.size() == 4 ? 1 : 2;
    float channels[] = {0, 0, 0, 1};
    for (size_t i = 0; 1 + i * digits < text.size(); ++i) {
        const char* first = text.data() + 1 + i * digits;
        unsigned value = 0;
        // Catches a pair such as "1G", where from_chars stops after the 1 without an error.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits)
            return std::nullopt;
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    // Without the clamp, a glow of 1.5 would print as three digits.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Vector4 Color::ToLinear() const {
    // Negative channels take the straight part; pow would give NaN below -0.055.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return {linear(r), linear(g), linear(b), a};
}

}
