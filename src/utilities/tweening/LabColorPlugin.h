#pragma once

#include "engine/animation/TweenState.h"
#include "utilities/numbers/LabColor.h"

namespace vessen::inline utilities {

/// Blends colours in L*a*b*, where the way between two bright colours does not turn muddy.
class LabColorPlugin final : public TweenPlugin<Color> {
public:
    /// An alpha-only one leaves the target's red, green and blue as they are.
    explicit LabColorPlugin(bool alphaOnly = false) : alphaOnly(alphaOnly) {}

    Color Blend(const Color& start, const Color& end, float fraction, const Color& current) const override {
        if (alphaOnly)
            return current.WithAlpha(LerpUnclamped(start.a, end.a, fraction));
        return fraction == 0.0f ? start : Tweening::LabColor::Lerp(start, end, fraction);
    }

    /// Seconds. Any change of colour counts as one unit.
    static float SpeedBasedDuration(float unitsPerSecond) { return 1.0f / unitsPerSecond; }

private:
    bool alphaOnly;
};

}
