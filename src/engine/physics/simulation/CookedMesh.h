#pragma once

#include "engine/physics/simulation/Solid.h"

#include <memory>

namespace vessen::inline engine {
class Mesh;
}

namespace vessen::inline engine::simulation {

/// A mesh made ready for collisions: its hull and a tree of its triangles, both around the centre of its bounds.
class CookedMesh {
public:
    struct Side {
        Vector3 Normal;
        std::vector<Vector3> Corners;
    };

    explicit CookedMesh(const Mesh& mesh);
    ~CookedMesh();
    /// Made once for each version of a mesh, and kept for the run.
    static const CookedMesh& Of(const Mesh& mesh);

    const Bounds& Box() const { return bounds; }
    const std::vector<Side>& Sides() const { return sides; }
    Vector3 Support(const Vector3& direction) const;
    /// Appends those near a region, placed by an origin and scaled axes.
    void FindTriangles(const Bounds& region, const Vector3& origin, const glm::mat3& axes,
                       std::vector<Solid>& found) const;

private:
    struct Triangles;

    void BuildHull(const std::vector<Vector3>& points);
    void AddSide(const Vector3& normal);

    Bounds bounds;
    std::vector<Vector3> corners;
    std::vector<Side> sides;
    std::unique_ptr<Triangles> triangles;
};

}
