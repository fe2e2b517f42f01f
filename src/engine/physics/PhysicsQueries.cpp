/*
 * Answers casts, overlaps and penetration tests against the shapes in a simulation space. Casts
 * and overlaps turn their input into a Solid, let ForEachNear pick the candidate shapes that pass
 * the filter, and then test those exactly. Rays are spheres of radius 0, so they share the path of
 * sphere casts. Single casts keep the nearest hit and shrink the search as they go, while the list
 * forms collect every hit in order. ComputePenetration stands apart: it builds both solids from
 * the given poses and searches no space.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/simulation/Distance.h"
#include "engine/physics/simulation/Spaces.h"

namespace vessen::inline engine {

using simulation::Shape;
using simulation::Solid;

namespace {

/// Visits the shapes that pass the filter and may lie on a solid's way, oldest first.
template <class F>
void ForEachNear(const Solid& solid, const Vector3& direction, float distance, const QueryFilter& filter,
                 const F& visit) {
    auto& spaces = Service<simulation::Spaces>();
    simulation::Space& space = spaces.Of(filter.In);
    const LayerMask mask = filter.Mask.value_or(spaces.DefaultQueryMask);
    for (const Shape* shape : space.Near(solid.Box(), direction, distance)) {
        // A carrier without an owner has no Rigidbody behind it; its shapes pass the
        // DetectCollisions test, as there is no body to switch it off.
        const Rigidbody* body = shape->Carrier->Owner;
        if (mask.Contains(shape->Owner->GetGameObject().Layer()) && (!body || body->DetectCollisions()) &&
            !(shape->IsTrigger && filter.Triggers == QueryTriggers::Ignore))
            visit(*shape, space.Scratch());
    }
}

/// The visitor may shorten `maxDistance`.
template <class F>
void ForEachHit(const Solid& solid, const Vector3& direction, const float& maxDistance, const QueryFilter& filter,
                const F& visit) {
    // A direction that cannot be normalized, or a start that is not finite, finds nothing.
    // Overlaps have no direction, so they call ForEachNear themselves and do not meet this check.
    const Vector3 unit = Normalized(direction);
    if (unit == Vector3() || !IsFinite(unit + solid.Position))
        return;
    // The candidates are gathered once with the distance as it is now. The exact test below reads
    // maxDistance through the reference each time, so a hit that shortens it rules out farther
    // shapes early.
    ForEachNear(solid, unit, maxDistance, filter, [&](const Shape& shape, std::vector<Solid>& scratch) {
        if (const auto impact = CastPieces(solid, unit, maxDistance, shape.InWorld, scratch))
            visit(RaycastHit{shape.Owner, impact->Point, impact->Normal, impact->Distance});
    });
}

std::optional<RaycastHit> CastNearest(const Solid& solid, const Vector3& direction, float maxDistance,
                                      const QueryFilter& filter) {
    std::optional<RaycastHit> nearest;
    ForEachHit(solid, direction, maxDistance, filter, [&](const RaycastHit& hit) {
        // Distance 0 means that the solid starts inside the shape, which single casts skip. The
        // comparison is strict, so of two equal distances the first visited, the older collider,
        // stays.
        if (hit.Distance > 0.0f && (!nearest || hit.Distance < nearest->Distance)) {
            nearest = hit;
            // This is the variable that ForEachHit refers to. After a hit at 4 m, the remaining
            // shapes are tested over 4 m only.
            maxDistance = hit.Distance;
        }
    });
    return nearest;
}

void CastAll(const Solid& solid, const Vector3& direction, float maxDistance, std::vector<RaycastHit>& hits,
             const QueryFilter& filter) {
    // Cleared before the search, so a cast that returns early leaves an empty list and not the
    // last results.
    hits.clear();
    ForEachHit(solid, direction, maxDistance, filter, [&](const RaycastHit& hit) {
        // Inserting after equal distances keeps ties in visiting order, oldest first. Hits at 5, 2
        // and 5 end up as 2, 5, 5, with the two fives in the order they came.
        hits.insert(std::ranges::upper_bound(hits, hit.Distance, {}, &RaycastHit::Distance), hit);
    });
}

void OverlapAll(const Solid& solid, std::vector<Ref<Collider>>& found, const QueryFilter& filter) {
    found.clear();
    ForEachNear(solid, {}, 0.0f, filter, [&](const Shape& shape, std::vector<Solid>& scratch) {
        if (OverlapPieces(solid, shape.InWorld, scratch))
            found.push_back(shape.Owner);
    });
}

// The scale is still the collider's present one; just the position and rotation are replaced. The
// rotation is normalized because callers may pass any length.
Solid SolidAt(const Collider& collider, const Vector3& position, const Quaternion& rotation) {
    return collider.BuildSolid(collider.GetTransform().LossyScale()).Placed({position, Normalized(rotation)});
}

}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           const QueryFilter& filter) {
    return SphereCast(origin, 0.0f, direction, maxDistance, filter);
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                         std::vector<RaycastHit>& hits, const QueryFilter& filter) {
    SphereCastAll(origin, 0.0f, direction, maxDistance, hits, filter);
    // The sphere form lists colliders that the cast starts in with distance 0, but a ray must not
    // see them.
    std::erase_if(hits, [](const RaycastHit& hit) { return hit.Distance == 0.0f; });
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, const QueryFilter& filter) {
    return CastNearest(Solid::Sphere(origin, radius), direction, maxDistance, filter);
}

void Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                            std::vector<RaycastHit>& hits, const QueryFilter& filter) {
    CastAll(Solid::Sphere(origin, radius), direction, maxDistance, hits, filter);
}

std::optional<RaycastHit> Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                               const Vector3& direction, float maxDistance, const QueryFilter& filter) {
    return CastNearest(Solid::Capsule(point1, point2, radius), direction, maxDistance, filter);
}

void Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                             float maxDistance, std::vector<RaycastHit>& hits, const QueryFilter& filter) {
    CastAll(Solid::Capsule(point1, point2, radius), direction, maxDistance, hits, filter);
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& found,
                            const QueryFilter& filter) {
    OverlapAll(Solid::Sphere(center, radius), found, filter);
}

void Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                             std::vector<Ref<Collider>>& found, const QueryFilter& filter) {
    OverlapAll(Solid::Capsule(point1, point2, radius), found, filter);
}

void Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                         std::vector<Ref<Collider>>& found, const QueryFilter& filter) {
    // Built around the origin first, so that the rotation turns the box about its own centre
    // before it is moved there.
    OverlapAll(Solid::Box({}, halfExtents).Placed({center, Normalized(rotation)}), found, filter);
}

std::optional<Penetration> Physics::ComputePenetration(const Collider& first, const Vector3& firstPosition,
                                                       const Quaternion& firstRotation, const Collider& second,
                                                       const Vector3& secondPosition,
                                                       const Quaternion& secondRotation) {
    Solid moving = SolidAt(first, firstPosition, firstRotation),
          fixed = SolidAt(second, secondPosition, secondRotation);
    // The second solid is the one split into pieces, so a concave first solid changes places with
    // it. The swap also reverses the direction, which is why the normal is negated when the result
    // is stored.
    const bool swapped = moving.Type == Solid::Kind::Concave;
    if (swapped)
        std::swap(moving, fixed);
    std::optional<Penetration> deepest;
    // The space only lends its scratch storage here; its bodies play no part. A negative width is
    // an overlap: widths of 0.1, -0.2 and -0.5 give a distance of 0.5, and solids that just touch
    // at 0 give no result.
    for (const Solid& piece : fixed.Pieces(moving.Box(), Service<simulation::Spaces>().Shared.Scratch()))
        if (const simulation::Gap gap = GapBetween(moving, piece); - gap.Width > (deepest ? deepest->Distance : 0.0f))
            deepest = {swapped ? -gap.Normal : gap.Normal, -gap.Width};
    return deepest;
}

}
