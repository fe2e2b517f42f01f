/*
 * Redraws the line in LateUpdate as 20 points on a cubic Bézier curve, whose two inner control
 * points carry the stiffness and the sag.
 */
#include "game/economy/Hose.h"

namespace vessen::inline game {

VESSEN_REGISTER(Hose);

void Hose::Describe(TypeInfo<Hose>& type) {
    type.Field("End", &Hose::End).Field("Stiffness", &Hose::Stiffness).Field("Sag", &Hose::Sag);
}

void Hose::LateUpdate() {
    const Vector3 from = GetTransform().Position(), to = End->Position();
    // At a distance of 2 m and a sag of 0.35, both control points drop 0.7 m, which lowers the
    // middle of the curve by three quarters of that, 0.525 m.
    const Vector3 sag = Axis::Up * (-Sag * Distance(from, to));
    const Vector3 leaving = from + GetTransform().Forward() * Stiffness + sag;
    const Vector3 arriving = to + End->Forward() * Stiffness + sag;

    std::array<Vector3, 20> points;
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1), s = 1.0f - t;
        points[i] = s * s * s * from + 3.0f * s * t * (s * leaving + t * arriving) + t * t * t * to;
    }
    GetComponent<LineRenderer>()->SetPositions(points);
}

}
