#pragma once

#include "engine/animation/Ease.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Value.h"

namespace vessen::inline engine {

/// How one property changes over time.
class Track {
public:
    static constexpr int AllAxes = -1;

    struct Key {
        float Time = 0.0f;  ///< seconds
        Value Authored;
        /// What a number, vector, colour or truth value blends as.
        Vector4 Numbers;
        bool IsNumeric = false, IsColor = false;
        /// Of the way to this key.
        Ease Easing = Ease::Linear;
    };

    /// "Door.position" or "Lamp:Light.Intensity", without the axis.
    std::string Address;
    int Axis = AllAxes;
    /// At least one, in order of time.
    std::vector<Key> Keys;

    /// The keys are [[time, value], [time, value, ease], ...], or one value that holds throughout.
    Track(std::string_view address, const Value& keys, Ease defaultEase);

    /// The last key at or before the time, or else the first.
    const Key& KeyAt(float time) const;
    Vector4 NumbersAt(float time) const;
};

}
