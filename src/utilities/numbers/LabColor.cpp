/*
 * Converts colours to L*a*b* and back along one path for both types: linear RGB, XYZ relative to
 * white, Lab, and the reverse. Each type uses one set of primaries in both directions, so that a
 * round trip comes back close to its start. LabColor also limits what goes in and comes out;
 * Tweening::LabColor carries opacity and limits nothing.
 */
#include "utilities/numbers/LabColor.h"

#include <fmt/format.h>

namespace vessen::inline utilities {
namespace {

using Triple = glm::dvec3;

/// The sRGB primaries and white point, to some number of digits. Matrices are written row by row, so `v * m` applies
/// them.
struct Primaries {
    glm::dmat3 ToXyz, ToRgb;
    Triple White;
};

const Primaries Rounded{{0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505},
                        {3.241, -1.5374, -0.4986, -0.9692, 1.876, 0.0416, 0.0556, -0.204, 1.057},
                        {0.9505, 1.0, 1.089}};
const Primaries Exact{
    {0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522, 0.072175, 0.0193339, 0.119192, 0.9503041},
    {3.2404542, -1.5371385, -0.4985314, -0.969266, 1.8760108, 0.041556, 0.0556434, -0.2040259, 1.0572252},
    {0.95047, 1.0, 1.08883}};

/// Below this the cube root gives way to a straight line.
constexpr double Knee = 6.0 / 29.0, Slope = 3.0 * Knee * Knee, Offset = 4.0 / 29.0;

Triple RelativeXyz(const Color& color, const Primaries& primaries) {
    return Triple(color.ToLinear()) * primaries.ToXyz / primaries.White;
}

Vector3 ToLab(const Triple& xyz) {
    // Both pieces give 6/29 at the join, t = (6/29)³ or about 0.00886, so the curve has no jump.
    // White is 1 on each axis and gives L 100, a 0, b 0.
    const auto f = [](double t) { return t > Knee * Knee * Knee ? std::cbrt(t) : t / Slope + Offset; };
    return {116.0 * f(xyz.y) - 16.0, 500.0 * (f(xyz.x) - f(xyz.y)), 200.0 * (f(xyz.y) - f(xyz.z))};
}

Color FromLab(float l, float a, float b, const Primaries& primaries) {
    const auto g = [](double t) { return t > Knee ? t * t * t : Slope * (t - Offset); };
    const auto encode = [](double v) {
        // Negative values take the straight piece, so pow gets no negative base.
        return static_cast<float>(v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
    };
    const double y = (l + 16.0) / 116.0;
    // A NaN a or b counts as 0; otherwise it would spread through the matrix to all three
    // channels.
    const Triple xyz(g(std::isnan(a) ? y : y + a / 500.0), g(y), g(std::isnan(b) ? y : y - b / 200.0));
    const Triple rgb = xyz * primaries.White * primaries.ToRgb;
    return {encode(rgb.r), encode(rgb.g), encode(rgb.b)};
}

}

LabColor LabColor::FromColor(const Color& color) {
    const Vector3 lab = ToLab(glm::clamp(RelativeXyz(color, Rounded), 0.0, 1.0));
    return {lab.x, lab.y, lab.z};
}

Color LabColor::ToColor() const {
    const Color color = FromLab(L, A, B, Rounded);
    // Lab can name colours outside RGB, and these decode to negative channels.
    return {std::max(color.r, 0.0f), std::max(color.g, 0.0f), std::max(color.b, 0.0f)};
}

LabColor LabColor::Lerp(const LabColor& a, const LabColor& b, float t) {
    return {engine::Lerp(a.L, b.L, t), engine::Lerp(a.A, b.A, t), engine::Lerp(a.B, b.B, t)};
}

float LabColor::Distance(const LabColor& a, const LabColor& b) {
    return std::hypot(a.L - b.L, a.A - b.A, a.B - b.B);
}

std::string LabColor::ToString() const {
    return fmt::format("L:{} A:{} B:{}", L, A, B);
}

Tweening::LabColor Tweening::LabColor::From(const Color& color) {
    const Vector3 lab = ToLab(RelativeXyz(color, Exact));
    return {lab.x, lab.y, lab.z, color.a};
}

Color Tweening::LabColor::ToColor() const {
    return FromLab(L, A, B, Exact).WithAlpha(Opacity);
}

Tweening::LabColor Tweening::LabColor::Lerp(const LabColor& a, const LabColor& b, float t) {
    // At t = 1.2, an L going from 50 to 60 becomes 62.
    return {LerpUnclamped(a.L, b.L, t), LerpUnclamped(a.A, b.A, t), LerpUnclamped(a.B, b.B, t),
            LerpUnclamped(a.Opacity, b.Opacity, t)};
}

float Tweening::LabColor::Distance(const LabColor& a, const LabColor& b) {
    // Opacity is left out: colours that differ only there are 0 apart.
    return utilities::LabColor::Distance({a.L, a.A, a.B}, {b.L, b.A, b.B});
}

std::string Tweening::LabColor::ToString() const {
    return fmt::format("L:{} A:{} B:{} Opacity:{}", L, A, B, Opacity);
}

}
