/*
 * Prepares a mesh for collision: a convex hull of limited detail with its flat sides, and the
 * triangles themselves in a search tree. All of it is relative to the centre of the mesh's bounds,
 * so callers have to add that offset. Of cooks a mesh on first request and then hands out the
 * stored result. While cooking, the corners must be complete before the sides are made, because
 * AddSide gathers each side from them. The tree waits for the first FindTriangles.
 */
#include "engine/physics/simulation/CookedMesh.h"

#include "engine/physics/simulation/BulletMath.h"
#include "engine/render/Mesh.h"
#include "engine/system/Service.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btConvexHullComputer.h>
#include <map>

namespace vessen::inline engine::simulation {
namespace {

struct CookedMeshes {
    // Elements of a std::map stay where they are, so the references that Of returns survive later
    // insertions.
    std::map<std::pair<uint64_t, uint32_t>, CookedMesh> BySerialAndVersion;
};

// The points must not be empty. Of equally far ones the first wins, and the direction need not
// have unit length.
const Vector3& Farthest(const std::vector<Vector3>& points, const Vector3& direction) {
    const Vector3* best = &points.front();
    float reach = -Infinity;
    for (const Vector3& point : points)
        if (const float along = Dot(point, direction); along > reach) {
            reach = along;
            best = &point;
        }
    return *best;
}

/// The outermost points in directions spread evenly: a hull of a finely made mesh needs no more.
std::vector<Vector3> Outermost(const std::vector<Vector3>& points, const Vector3& halfSize) {
    constexpr int Directions = 96;
    constexpr float GoldenAngle = 2.39996323f;
    // Spreads the directions as if the mesh filled a cube, so a long or flat one is sampled evenly
    // too. The lower limit avoids dividing by zero for a mesh without thickness.
    const Vector3 stretch = 1.0f / Max(halfSize, Vector3(1e-4f));
    std::vector<Vector3> kept;
    // The six axes come first, so that the reduced hull still reaches as far as the full one along
    // each of them.
    for (const Vector3& axis : {Axis::Right, Axis::Up, Axis::Forward, Axis::Left, Axis::Down, Axis::Back})
        kept.push_back(Farthest(points, axis));
    for (float i = 0; i < Directions; ++i) {
        // Equal steps in y cut a sphere into bands of equal area. They run from 1 - 1/96 to -(1 -
        // 1/96), so the ring never shrinks to a point.
        const float y = 1.0f - (2.0f * i + 1.0f) / Directions, ring = std::sqrt(1.0f - y * y);
        const Vector3 direction(ring * std::cos(i * GoldenAngle), y, ring * std::sin(i * GoldenAngle));
        kept.push_back(Farthest(points, direction * stretch));
    }
    return kept;
}

}

struct CookedMesh::Triangles {
    // Declared before Tree, which keeps a pointer to it, and so destroyed after it.
    btTriangleMesh Soup;
    /// Made when first asked: most meshes serve only as hulls.
    std::optional<btBvhTriangleMeshShape> Tree;
};

CookedMesh::CookedMesh(const Mesh& mesh) : bounds(mesh.LocalBounds()), triangles(std::make_unique<Triangles>()) {
    std::vector<Vector3> points = mesh.Data().Positions;
    for (Vector3& point : points)
        point -= bounds.Center;
    const std::vector<uint32_t>& indices = mesh.Data().Indices;
    // Leftover indices that make no whole triangle are ignored; an index beyond the points makes
    // at() throw.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles->Soup.addTriangle(ToBullet(points.at(indices[i])), ToBullet(points.at(indices[i + 1])),
                                    ToBullet(points.at(indices[i + 2])));
    // An empty mesh becomes a single point at the centre, because BuildHull reads the first point.
    if (points.empty())
        points.emplace_back();
    BuildHull(points);
}

CookedMesh::~CookedMesh() = default;

const CookedMesh& CookedMesh::Of(const Mesh& mesh) {
    // Cooks only when the key is new. A mesh whose version has changed has another key and is
    // cooked again.
    return Service<CookedMeshes>().BySerialAndVersion.try_emplace({mesh.Serial(), mesh.Version()}, mesh).first->second;
}

void CookedMesh::BuildHull(const std::vector<Vector3>& points) {
    // Outermost returns at most 6 + 96 = 102 points, which is below this limit, so BuildHull calls
    // itself once at the most.
    constexpr size_t MaxCorners = 104;
    btConvexHullComputer hull;
    hull.compute(&points.front().x, sizeof(Vector3), static_cast<int>(points.size()), 0.0f, 0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i)
        corners.push_back(FromBullet(hull.vertices[i]));
    // The exchange empties the corners before the second pass fills them again. No sides exist yet
    // at this point.
    if (corners.size() > MaxCorners)
        return BuildHull(Outermost(std::exchange(corners, {}), bounds.Extents));

    for (int face = 0; face < hull.faces.size(); ++face) {
        const btConvexHullComputer::Edge* const first = &hull.edges[hull.faces[face]];
        const Vector3 start = corners.at(first->getSourceVertex());
        Vector3 area;
        // Sums a fan of triangles around the first corner, so one sliver among them cannot spoil
        // the normal. A face without area gives a zero vector and is skipped.
        for (const auto* edge = first->getNextEdgeOfFace(); edge != first; edge = edge->getNextEdgeOfFace())
            area += Cross(corners.at(edge->getSourceVertex()) - start, corners.at(edge->getTargetVertex()) - start);
        if (const Vector3 normal = Normalized(area); normal != Vector3())
            AddSide(normal);
    }
}

void CookedMesh::AddSide(const Vector3& normal) {
    constexpr float SameSide = 0.9999f;  // The cosine below which two faces are different sides.
    if (std::ranges::any_of(sides, [&](const Side& side) { return Dot(side.Normal, normal) > SameSide; }))
        return;
    // The slack gathers corners that lie almost in the plane: for half sizes of 1 and a normal
    // straight up, those from 0.998 upwards. One side thus covers all the hull's faces in that
    // plane.
    const float level = Dot(Support(normal), normal) - 0.002f * Dot(Abs(normal), bounds.Extents);
    std::vector<Vector3> rim;
    Vector3 sum;
    for (const Vector3& corner : corners)
        if (Dot(corner, normal) >= level)
            sum += rim.emplace_back(corner);
    // Fewer than three corners make an edge or a point, which is no side.
    if (rim.size() < 3)
        return;
    const Vector3 middle = sum / static_cast<float>(rim.size()), u = Perpendicular(normal), v = Cross(normal, u);
    // Sorts by angle about the middle, which runs counter-clockwise when seen from the tip of the
    // normal.
    std::ranges::stable_sort(rim, {},
                             [&](const Vector3& p) { return std::atan2(Dot(p - middle, v), Dot(p - middle, u)); });

    Side& side = sides.emplace_back(normal);
    const size_t count = std::min(rim.size(), Facet::MaxCorners);
    // Drops corners evenly around the rim: if 12 had to fit into 8, those at 0, 1, 3, 4, 6, 7, 9
    // and 10 would stay. If all fit, all are kept.
    for (size_t i = 0; i < count; ++i)
        side.Corners.push_back(rim[i * rim.size() / count]);
}

Vector3 CookedMesh::Support(const Vector3& direction) const {
    return Farthest(corners, direction);
}

// The region is in the mesh's centred space, while origin and axes place the triangles that are
// found. They are appended to the list, which is not cleared. Boxes decide what is found, so a
// triangle may lie outside the region.
void CookedMesh::FindTriangles(const Bounds& region, const Vector3& origin, const glm::mat3& axes,
                               std::vector<Solid>& found) const {
    struct Collector final : btTriangleCallback {
        const Vector3& origin;
        const glm::mat3& axes;
        std::vector<Solid>& found;

        Collector(const Vector3& origin, const glm::mat3& axes, std::vector<Solid>& found)
            : origin(origin), axes(axes), found(found) {}
        void processTriangle(btVector3* corner, int, int) override {
            const auto placed = [&](int i) { return origin + axes * FromBullet(corner[i]); };
            found.push_back(Solid::Triangle(placed(0), placed(1), placed(2)));
        }
    } collector(origin, axes, found);

    if (triangles->Soup.getNumTriangles() == 0)
        return;
    // The first call builds the tree although the method is const, so it must not run on two
    // threads at once.
    if (!triangles->Tree)
        triangles->Tree.emplace(&triangles->Soup, false);
    triangles->Tree->processAllTriangles(&collector, ToBullet(region.Min()), ToBullet(region.Max()));
}

}
