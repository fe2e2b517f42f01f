/*
 * Box overlap and growth, plane and ray tests, and the aiming angle for a thrown object.
 */
#include "engine/math/Geometry.h"

namespace vessen::inline engine {

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes that only touch count as intersecting.
    return glm::all(glm::lessThanEqual(Abs(Center - other.Center), Extents + other.Extents));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // Each column is where an axis lands; absolute values add up the furthest reach. Extents of 1
    // turned 45 degrees about Y reach 1.414 along X and Z.
    return {MultiplyPoint(m, Center), Abs(m[0]) * Extents.x + Abs(m[1]) * Extents.y + Abs(m[2]) * Extents.z};
}

Plane Plane::Through(const Vector3& point, const Vector3& normal) {
    const Vector3 unit = Normalized(normal);
    return {unit, -Dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(Normal, ray.Direction);
    // A parallel ray gives none, even when it lies in the plane.
    if (std::abs(approach) < 1e-7f)
        return std::nullopt;
    const float distance = -SignedDistance(ray.Origin) / approach;
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

std::optional<float> FlatterElevation(const Vector3& way, float speed, float gravity) {
    const float far = Length(ProjectOnPlane(way, Axis::Up)), square = speed * speed;
    // The discriminant of the trajectory's quadratic. At speed 10, gravity 10 and 10 m off on the
    // level it is 0: the limit of the range, at 45 degrees.
    const float spare = square * square - gravity * (gravity * far * far + 2.0f * way.y * square);
    if (spare < 0.0f)
        return std::nullopt;
    // Subtracting the root picks the flatter path; adding it would give the steeper one.
    return std::atan2(square - std::sqrt(spare), gravity * far) * RadToDeg;
}

}
