/*
 * Measures the gap between two convex solids, negative where they overlap, and builds overlap
 * tests and casts on that one measurement. Spheres against the simpler kinds are solved in closed
 * form. Other pairs go to Bullet, which sees only their cores, and the radii are subtracted
 * afterwards. A cast advances the first solid by the measured gap until it nearly touches, and the
 * variants for concave solids first narrow the path to the stretch in which the boxes meet.
 */
#include "engine/physics/simulation/Distance.h"

#include "engine/physics/simulation/BulletMath.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace vessen::inline engine::simulation {
namespace {

using Kind = Solid::Kind;

/// Bullet's tolerances suit things about a unit across, so it is shown centimetres.
constexpr float Magnification = 100.0f;

/// A solid's core, as Bullet sees it from an origin nearby.
class Core final : public btConvexInternalShape {
public:
    // The margin is zero because the radii are accounted for in FromCores; a margin here would be
    // counted on top of them.
    Core(const Solid& solid, const Vector3& origin) : solid(solid), offset(solid.Position - origin) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        m_collisionMargin = 0.0f;
    }

    // Support is relative to the solid's position, so the offset is added before the scaling. The
    // direction needs neither.
    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        return ToBullet((offset + solid.Support(FromBullet(direction))) * Magnification);
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* supports,
                                                           int count) const override {
        for (int i = 0; i < count; ++i)
            supports[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }

private:
    // Held by reference, so the solid has to outlive the core.
    const Solid& solid;
    Vector3 offset;
};

// The normal points from the second to the first, so the second's radius carries its core point
// out to its surface. Cores 0.5 apart with radii 0.2 and 0.1 leave a width of 0.2.
Gap FromCores(const Solid& first, const Solid& second, float width, const Vector3& normal, const Vector3& point) {
    return {width - first.Radius - second.Radius, normal, point + normal * second.Radius};
}

// Treats the round solid as a segment along its second axis and clamps the sphere's centre onto
// it.
Gap SphereToRound(const Solid& sphere, const Solid& round) {
    const Vector3 offset = sphere.Position - round.Position;
    const Vector3 nearest = round.Axes[1] * Clamp(Dot(offset, round.Axes[1]), -round.HalfSize.y, round.HalfSize.y);
    const float width = Distance(offset, nearest);
    // A centre on the segment itself gives no direction, so an axis at right angles to the segment
    // stands in.
    return FromCores(sphere, round, width, width > 1e-7f ? (offset - nearest) / width : round.Axes[0],
                     round.Position + nearest);
}

Gap SphereToBox(const Solid& sphere, const Solid& box) {
    // A vector times the matrix applies its transpose, which takes the offset into the box's own
    // frame.
    const Vector3 local = (sphere.Position - box.Position) * box.Axes, half = box.OuterHalfSize();
    const Vector3 beyond = local - glm::clamp(local, -half, half);
    float width = Length(beyond);
    Vector3 normal;
    if (width > 1e-9f) {
        normal = box.Axes * (beyond / width);
    } else {
        // The centre is inside, so the face with the least depth is the way out. With half sizes
        // of 1 and a centre at (0.7, 0, 0.2), outside is (-0.3, -1, -0.8), the width -0.3 and the
        // normal +x.
        const Vector3 outside = Abs(local) - half;
        width = Largest(outside);
        const int axis = outside.x == width ? 0 : (outside.y == width ? 1 : 2);
        normal = box.Axes[axis] * Sign(local[axis]);
    }
    return {width - sphere.Radius, normal, sphere.Position - normal * width};
}

// Relies on the order of the kinds, as those up to Box are solved here. Empty means that there is
// no closed form, not that the two overlap.
std::optional<Gap> ExactGap(const Solid& first, const Solid& second) {
    if (first.Type == Kind::Sphere && second.Type <= Kind::Box)
        return second.Type == Kind::Box ? SphereToBox(first, second) : SphereToRound(first, second);
    if (second.Type == Kind::Sphere && first.Type <= Kind::Box) {
        // The swapped call has the sphere first and takes the branch above, so it has a value and
        // goes no deeper.
        const Gap flipped = *ExactGap(second, first);
        return Gap{flipped.Width, -flipped.Normal, flipped.Point + flipped.Normal * flipped.Width};
    }
    return std::nullopt;
}

/// Empty when the cores overlap and no depth is wanted.
std::optional<Gap> SearchGap(const Solid& first, const Solid& second, bool withDepth) {
    // Measuring from the smaller solid keeps the coordinates short, which saves float precision
    // far from the world's origin.
    const Vector3 origin = (Largest(first.HalfSize) <= Largest(second.HalfSize) ? first : second).Position;
    const Core a(first, origin), b(second, origin);
    const btTransform& unmoved = btTransform::getIdentity();
    const btVector3 guess = ToBullet((first.Position - second.Position) * Magnification);
    btGjkEpaSolver2::sResults result;
    // The limit is in magnified units: 2e-4 is 2e-6 m between the cores. Anything nearer is
    // treated as an overlap.
    if (!btGjkEpaSolver2::Distance(&a, unmoved, &b, unmoved, guess, result) || result.distance < 2e-4f) {
        if (!withDepth)
            return std::nullopt;
        if (!btGjkEpaSolver2::Penetration(&a, unmoved, &b, unmoved, guess, result, false)) {
            // The cores just touch, so any plane through that place that parts them will do.
            Facet facet;
            // Solids at the same place give no direction, so up is taken.
            const Vector3 away = guess.fuzzyZero() ? Axis::Up : Normalized(FromBullet(guess));
            second.FacetTowards(away, facet);
            const Vector3 normal = facet.Normal == Vector3() ? away : facet.Normal;
            return FromCores(first, second, 0.0f, normal, first.Position + first.Support(-normal));
        }
    }
    // Bullet gives a penetration as a negative distance, so this serves both outcomes. Lengths are
    // scaled back, and the point is moved from the shared origin into the world.
    return FromCores(first, second, result.distance / Magnification, Normalized(FromBullet(result.normal)),
                     origin + FromBullet(result.witnesses[1]) / Magnification);
}

std::optional<Gap> FindGap(const Solid& first, const Solid& second, bool withDepth) {
    const std::optional<Gap> exact = ExactGap(first, second);
    return exact ? exact : SearchGap(first, second, withDepth);
}

}

// With a depth wanted, FindGap has a value on every path.
Gap GapBetween(const Solid& first, const Solid& second) {
    return *FindGap(first, second, true);
}

bool Overlap(const Solid& first, const Solid& second) {
    const std::optional<Gap> gap = FindGap(first, second, false);
    // No gap means overlapping cores, which settles the answer without the costly depth search.
    // Solids that just touch count as overlapping.
    return !gap || gap->Width <= 0.0f;
}

// Both solids are convex, so a plane across the gap parts them, and the first can't arrive before
// it has closed the width along the normal. Each advance is therefore short of the impact, and the
// gap is measured anew from there.
std::optional<Impact> Cast(Solid first, const Vector3& direction, float maxDistance, const Solid& second) {
    constexpr float Tolerance = 1e-4f;  // m
    constexpr int MaxAdvances = 32;
    const Vector3 start = first.Position;
    std::optional<Gap> gap = FindGap(first, second, false);
    if (!gap || gap->Width < 0.0f)
        return Impact{0.0f, -direction, {}};

    float travelled = 0.0f;
    for (int advance = 0; advance < MaxAdvances; ++advance) {
        // The part of each metre travelled that closes the gap. A width of 0.5 at a closing of 0.5
        // takes at least 1 m, so a shorter cast misses.
        const float closing = -Dot(direction, gap->Normal);
        if (closing < 1e-5f || travelled + gap->Width / closing > maxDistance)
            return std::nullopt;
        if (gap->Width < Tolerance)
            break;
        // Stopping just short leaves a gap to take the normal from.
        travelled += (gap->Width - Tolerance * 0.5f) / closing;
        first.Position = start + direction * travelled;
        const std::optional<Gap> nearer = FindGap(first, second, false);
        if (!nearer)
            return Impact{travelled, gap->Normal, first.Position + first.Support(-gap->Normal)};
        gap = nearer;
    }
    // The floor of 0.1 keeps a grazing approach from stretching the last bit: a width of 5e-5 at a
    // closing of 0.01 adds 0.5 mm, not 5 mm.
    const float rest = gap->Width / std::max(-Dot(direction, gap->Normal), 0.1f);
    // The distance stays above 0, since 0 stands for an overlap at the start.
    return Impact{std::max(travelled + rest, 1e-6f), gap->Normal, gap->Point};
}

// Shrinks the first box to a point and grows the second by its extents, then intersects the
// stretches in which each axis overlaps. Moving along +x with an offset of 5 and a reach of 1
// gives 4 to 6.
std::optional<std::pair<float, float>> CastBounds(const Bounds& first, const Vector3& direction, float maxDistance,
                                                  const Bounds& second) {
    const Vector3 offset = second.Center - first.Center, reach = first.Extents + second.Extents + 1e-3f;
    float enter = 0.0f, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (const float speed = std::abs(direction[axis]); speed > 1e-9f) {
            const float ahead = offset[axis] * Sign(direction[axis]);
            enter = std::max(enter, (ahead - reach[axis]) / speed);
            // An axis with hardly any motion is not divided by; it either overlaps all the way or
            // rules out the cast.
            leave = std::min(leave, (ahead + reach[axis]) / speed);
        } else if (std::abs(offset[axis]) > reach[axis]) {
            return std::nullopt;
        }
    }
    return enter <= leave ? std::optional(std::pair(enter, leave)) : std::nullopt;
}

bool OverlapPieces(const Solid& first, const Solid& second, std::vector<Solid>& scratch) {
    return std::ranges::any_of(second.Pieces(first.Box(), scratch),
                               [&](const Solid& piece) { return Overlap(first, piece); });
}

std::optional<Impact> CastPieces(const Solid& first, const Vector3& direction, float maxDistance, const Solid& second,
                                 std::vector<Solid>& scratch) {
    const Bounds box = first.Box();
    const auto stretch = CastBounds(box, direction, maxDistance, second.Box());
    if (!stretch)
        return std::nullopt;
    // Only the stretch between enter and leave is swept, so a long cast asks for just the pieces
    // around the second's box.
    const auto [enter, leave] = *stretch;
    std::optional<Impact> nearest;
    for (const Solid& piece :
         second.Pieces(Swept({box.Center + direction * enter, box.Extents}, direction * (leave - enter)), scratch)) {
        // Each impact shortens the limit for the pieces after it, so a later one can replace the
        // nearest without a comparison.
        const float limit = nearest ? nearest->Distance : leave;
        if (CastBounds(box, direction, limit, piece.Box()))
            if (const std::optional<Impact> impact = Cast(first, direction, limit, piece))
                nearest = impact;
    }
    return nearest;
}

}
