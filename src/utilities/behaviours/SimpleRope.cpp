/*
 * Redraws a rope at each fixed step as three points: both ends and a lowered middle.
 */
#include "utilities/behaviours/SimpleRope.h"

#include "engine/effects/LineRenderer.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(SimpleRope);

void SimpleRope::Describe(TypeInfo<SimpleRope>& type) {
    type.Field("EndTarget", &SimpleRope::EndTarget)
        .Field("MaxStretchLength", &SimpleRope::MaxStretchLength)
        .Field("MaxSagDistance", &SimpleRope::MaxSagDistance);
}

void SimpleRope::FixedUpdate() {
    const Vector3 start = GetTransform().Position(), end = EndTarget->Position();
    // The fraction is 1 with the ends together and 0 at MaxStretchLength. With the default
    // lengths, ends 0.25 m apart give 0.5 and so a sag of 0.125 m.
    const float sag = MaxSagDistance * InverseLerp(MaxStretchLength, 0.0f, Distance(start, end));
    GetComponent<LineRenderer>()->SetPositions(std::array{start, (start + end) * 0.5f + Axis::Down * sag, end});
}

}
