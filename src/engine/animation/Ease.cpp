/*
 * Maps a fraction of the way through a change to an eased fraction, leaving the curved kinds to
 * tweeny. The ends are settled first, so the curves only see values strictly between 0 and 1.
 */
#include "engine/animation/Ease.h"

#include <tweeny/tweeny.h>

namespace vessen::inline engine {

float Eased(Ease ease, float fraction) {
    if (fraction <= 0.0f)
        return 0.0f;
    if (fraction >= 1.0f)
        return 1.0f;
    using tweeny::easing;
    // Runs a curve from 0 to 1, so its result can serve directly as a blend factor. It is generic
    // because each tweeny easing has a type of its own.
    const auto run = [fraction](auto curve) { return curve.run(fraction, 0.0f, 1.0f); };
    switch (ease) {
    case Ease::Linear:
        return fraction;
    // Only fractions below 1 get here; the jump to 1 comes from the check above.
    case Ease::Step:
        return 0.0f;
    case Ease::InSine:
        return run(easing::sinusoidalIn);
    case Ease::OutSine:
        return run(easing::sinusoidalOut);
    case Ease::InOutSine:
        return run(easing::sinusoidalInOut);
    case Ease::InQuad:
        return run(easing::quadraticIn);
    case Ease::OutQuad:
        return run(easing::quadraticOut);
    case Ease::InOutQuad:
        return run(easing::quadraticInOut);
    case Ease::InCubic:
        return run(easing::cubicIn);
    case Ease::OutCubic:
        return run(easing::cubicOut);
    case Ease::InOutCubic:
        return run(easing::cubicInOut);
    case Ease::InExpo:
        return run(easing::exponentialIn);
    case Ease::OutExpo:
        return run(easing::exponentialOut);
    case Ease::InOutExpo:
        return run(easing::exponentialInOut);
    case Ease::InBack:
        return run(easing::backIn);
    case Ease::OutBack:
        return run(easing::backOut);
    case Ease::InOutBack:
        return run(easing::backInOut);
    case Ease::InElastic:
        return run(easing::elasticIn);
    case Ease::OutElastic:
        return run(easing::elasticOut);
    case Ease::InBounce:
        return run(easing::bounceIn);
    case Ease::OutBounce:
        return run(easing::bounceOut);
    }
    // Reached only by a value that is none of the enumerators, which then counts as linear.
    return fraction;
}

}
