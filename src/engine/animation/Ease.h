#pragma once

#include "engine/reflect/Enum.h"

namespace vessen::inline engine {

/// How a value gets from its start to its end. Step holds the start until the end is reached.
enum class Ease : uint8_t {
    Linear,
    Step,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce
};
VESSEN_ENUM(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic, OutElastic, InBounce, OutBounce);

/// Exactly 0 at or before 0 and exactly 1 at or after 1; the back and elastic kinds overshoot in between.
float Eased(Ease ease, float fraction);

}
