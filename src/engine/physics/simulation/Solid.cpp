/*
 * Builds solids as a core plus a rounding radius and answers geometric questions about them:
 * bounds, farthest core point, facing side and nearby triangles. The factories make a solid in its
 * own space, and Placed carries it through a frame. Directions are turned into local space by
 * multiplying with Axes from the right, and results are turned back by multiplying from the left.
 * Mesh data is also scaled by MeshScale before it is turned.
 */
#include "engine/physics/simulation/Solid.h"

#include "engine/physics/simulation/CookedMesh.h"

namespace vessen::inline engine::simulation {
namespace {

constexpr float Skin = 0.002f;  ///< m

float SkinFor(const Vector3& halfSize) {
    return std::min(Skin, Smallest(halfSize) * 0.5f);
}

glm::mat3 Magnitudes(const glm::mat3& m) {
    return {Abs(m[0]), Abs(m[1]), Abs(m[2])};
}

void BoxFacet(const Solid& box, const Vector3& direction, Facet& facet) {
    const Vector3 local = direction * box.Axes, half = box.OuterHalfSize();
    const Vector3 share = Abs(local);
    const int axis = share.x == Largest(share) ? 0 : (share.y >= share.z ? 1 : 2);
    const Vector3 u = box.Axes[(axis + 1) % 3] * half[(axis + 1) % 3];
    const Vector3 v = box.Axes[(axis + 2) % 3] * half[(axis + 2) % 3];
    facet.Normal = box.Axes[axis] * Sign(local[axis]);
    // This order runs around the rim, so that neighbours in the list share an edge.
    for (const Vector3& corner : {u + v, v - u, -u - v, u - v})
        facet.Add(box.Position + facet.Normal * half[axis] + corner);
}

void HullFacet(const Solid& hull, const Vector3& direction, Facet& facet) {
    const Vector3 local = direction * hull.Axes;
    const CookedMesh::Side* best = nullptr;
    Vector3 bestNormal;
    // Dividing by the scale keeps a normal at right angles to its stretched side, and pointing
    // outwards under a mirroring scale. On a tie the earlier side stays.
    for (const CookedMesh::Side& side : hull.Cooked->Sides())
        if (const Vector3 normal = Normalized(side.Normal / hull.MeshScale); Dot(normal - bestNormal, local) > 0.0f) {
            best = &side;
            bestNormal = normal;
        }
    if (!best)
        return;
    facet.Normal = hull.Axes * bestNormal;
    for (const Vector3& corner : best->Corners)
        facet.Add(hull.Position + hull.Axes * (corner * hull.MeshScale) + facet.Normal * hull.Radius);
}

}

Solid Solid::Sphere(const Vector3& center, float radius) {
    return {Kind::Sphere, std::abs(radius), center};
}

Solid Solid::Capsule(const Vector3& end1, const Vector3& end2, float radius) {
    const Vector3 along = Normalized(end2 - end1);
    // Coinciding ends give no axis to build a frame from.
    if (along == Vector3())
        return Sphere(end1, radius);
    const Vector3 across = Perpendicular(along);
    // The capsule lies along its local y: ends at heights 0 and 2 give a centre at 1 and a
    // HalfSize.y of 1.
    return {Kind::Capsule, std::abs(radius), (end1 + end2) * 0.5f, glm::mat3(across, along, Cross(across, along)),
            Axis::Up * Distance(end1, end2) * 0.5f};
}

Solid Solid::Box(const Vector3& center, const Vector3& halfSize) {
    const float skin = SkinFor(Abs(halfSize));
    return {Kind::Box, skin, center, glm::mat3(1.0f), Abs(halfSize) - skin};
}

Solid Solid::OfMesh(const CookedMesh& mesh, const Vector3& origin, const Vector3& scale, bool convex) {
    constexpr float Least = 1e-6f;
    const Vector3 half = Abs(mesh.Box().Extents * scale);
    const float skin = convex ? SkinFor(half) : 0.0f;
    // Shrinks the mesh until its box loses the skin: a half size of 0.5 with a skin of 0.002 gives
    // a factor of 0.996. Least prevents 0 / 0 on a flat axis.
    Vector3 coreScale = scale * (1.0f - skin / Max(half, Vector3(Least)));
    // HullFacet and Pieces divide by this scale, so tiny values are lifted: -1e-9 becomes -1e-6
    // and stays mirrored.
    for (int axis = 0; axis < 3; ++axis)
        coreScale[axis] = Sign(coreScale[axis]) * std::max(std::abs(coreScale[axis]), Least);
    return {convex ? Kind::Hull : Kind::Concave,
            skin,
            origin + mesh.Box().Center * scale,
            glm::mat3(1.0f),
            half - skin,
            coreScale,
            &mesh};
}

Solid Solid::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 center = (a + b + c) / 3.0f;
    return {Kind::Triangle, 0.0f, center, glm::mat3(a - center, b - center, c - center)};
}

Solid Solid::Placed(const Frame& frame) const {
    Solid placed = *this;
    placed.Position = frame * Position;
    if (Type != Kind::Sphere)
        placed.Axes = glm::mat3_cast(frame.Rotation) * Axes;
    return placed;
}

Bounds Solid::Box() const {
    if (Type == Kind::Triangle)
        return Bounds::FromMinMax(Position + Min(Min(Axes[0], Axes[1]), Axes[2]),
                                  Position + Max(Max(Axes[0], Axes[1]), Axes[2]));
    // Absolute axes add up what each local half size reaches along a world axis: a unit half-size
    // square turned by 45 degrees reaches about 1.414.
    return {Position, Magnitudes(Axes) * HalfSize + Radius};
}

Vector3 Solid::Support(const Vector3& direction) const {
    const Vector3 local = direction * Axes;
    // With corners as columns, local holds the dot product of each corner with the direction, so
    // its largest entry names the farthest corner.
    if (Type == Kind::Triangle)
        return Axes[local.x == Largest(local) ? 0 : (local.y >= local.z ? 1 : 2)];
    // The scale goes into the direction too, because d · (s x) equals (d s) · x for each point x.
    if (Cooked)
        return Axes * (Cooked->Support(local * MeshScale) * MeshScale);
    return Axes * (Vector3(Sign(local.x), Sign(local.y), Sign(local.z)) * HalfSize);
}

void Solid::FacetTowards(const Vector3& direction, Facet& facet) const {
    facet.Count = 0;
    facet.Normal = {};
    if (Type == Kind::Box) {
        BoxFacet(*this, direction, facet);
    } else if (Cooked) {
        HullFacet(*this, direction, facet);
    } else if (Type == Kind::Capsule) {
        // The ends are moved out to the surface by Radius, which is right only for a unit
        // direction.
        for (const float end : {-HalfSize.y, HalfSize.y})
            facet.Add(Position + Axes[1] * end + direction * Radius);
    } else if (Type == Kind::Triangle) {
        const Vector3 normal = Normalized(Cross(Axes[1] - Axes[0], Axes[2] - Axes[0]));
        facet.Normal = normal * Sign(Dot(normal, direction));
        for (int corner = 0; corner < 3; ++corner)
            facet.Add(Position + Axes[corner]);
    }
}

std::span<const Solid> Solid::Pieces(const Bounds& region, std::vector<Solid>& scratch) const {
    if (Type != Kind::Concave)
        return {this, 1};
    // Undoes position, rotation and scale in turn. The extents use absolute values, so the local
    // box encloses the whole turned region.
    const Bounds local{(region.Center - Position) * Axes / MeshScale,
                       region.Extents * Magnitudes(Axes) / Abs(MeshScale)};
    scratch.clear();
    Cooked->FindTriangles(local, Position, {Axes[0] * MeshScale.x, Axes[1] * MeshScale.y, Axes[2] * MeshScale.z},
                          scratch);
    return scratch;
}

}
