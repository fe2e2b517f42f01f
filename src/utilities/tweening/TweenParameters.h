/*
 * Bundles a tween's end, duration and easing so that they can be described as fields and handed
 * over as one value.
 */
#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline utilities {

/// A tween as a designer tunes it.
template <class T>
struct TweenParameters {
    // Needs a T that can be built empty and multiplied by a float; a plain float gives 0.
    T EndValue = T() * 0.0f;
    float Duration = 0.4f;  ///< seconds
    Curve Easing = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    static void Describe(TypeInfo<TweenParameters>& type) {
        type.Field("Easing", &TweenParameters::Easing)
            .Field("Duration", &TweenParameters::Duration)
            .Field("EndValue", &TweenParameters::EndValue);
    }
};

using ColorTweenParameters = TweenParameters<Color>;
using FloatTweenParameters = TweenParameters<float>;
using Vector2TweenParameters = TweenParameters<Vector2>;
using Vector3TweenParameters = TweenParameters<Vector3>;

}
