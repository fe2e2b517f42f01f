#pragma once

#include "engine/math/Color.h"

namespace vessen::inline utilities {

/// A colour in CIE L*a*b*, where equal steps look equal. It keeps to what a screen can show.
struct LabColor {
    float L = 0.0f, A = 0.0f, B = 0.0f;

    static LabColor FromColor(const Color& color);
    /// Opaque, with no channel below 0.
    Color ToColor() const;
    static LabColor Lerp(const LabColor& a, const LabColor& b, float t);
    static float Distance(const LabColor& a, const LabColor& b);
    std::string ToString() const;
};

namespace Tweening {

/// The same with opacity and without any clamping, so that a tween may overshoot.
struct LabColor {
    float L = 0.0f, A = 0.0f, B = 0.0f, Opacity = 1.0f;

    static LabColor From(const Color& color);
    Color ToColor() const;
    static LabColor Lerp(const LabColor& a, const LabColor& b, float t);
    static Color Lerp(const Color& a, const Color& b, float t) { return Lerp(From(a), From(b), t).ToColor(); }
    static float Distance(const LabColor& a, const LabColor& b);
    std::string ToString() const;
};

}

}
