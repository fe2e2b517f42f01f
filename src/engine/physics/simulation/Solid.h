#pragma once

#include "engine/math/Geometry.h"

#include <array>
#include <span>
#include <vector>

namespace vessen::inline engine::simulation {

class CookedMesh;

struct Frame {
    Vector3 Position;
    Quaternion Rotation;

    Vector3 operator*(const Vector3& point) const { return Position + Rotation * point; }
    Frame operator*(const Frame& inner) const { return {*this * inner.Position, Rotation * inner.Rotation}; }
    Frame Inverse() const { return {glm::conjugate(Rotation) * -Position, glm::conjugate(Rotation)}; }
    bool operator==(const Frame&) const = default;
};

/// A flat side of a solid, its corners in order; or a capsule's straight side, which has two and no normal.
struct Facet {
    static constexpr size_t MaxCorners = 24;

    Vector3 Normal;
    size_t Count = 0;
    /// With room for what clipping by another facet adds.
    std::array<Vector3, 2 * MaxCorners> Corners;

    void Add(const Vector3& corner) {
        if (Count < Corners.size())
            Corners[Count++] = corner;
    }
    std::span<const Vector3> Points() const { return {Corners.data(), Count}; }
};

/// A core with a skin of Radius around it. Touching solids overlap only in their skins, where distances are cheap.
struct Solid {
    /// Concave stands for its mesh's triangles where it is split into Pieces, and for its hull elsewhere.
    enum class Kind { Sphere, Capsule, Box, Hull, Concave, Triangle };

    Kind Type = Kind::Sphere;
    float Radius = 0.0f;
    Vector3 Position;
    /// Its axes or, of a triangle, the corners as seen from Position.
    glm::mat3 Axes{1.0f};
    /// Of the box around the core.
    Vector3 HalfSize;
    Vector3 MeshScale;
    const CookedMesh* Cooked = nullptr;

    static Solid Sphere(const Vector3& center, float radius);
    static Solid Capsule(const Vector3& end1, const Vector3& end2, float radius);
    static Solid Box(const Vector3& center, const Vector3& halfSize);
    static Solid OfMesh(const CookedMesh& mesh, const Vector3& origin, const Vector3& scale, bool convex);
    static Solid Triangle(const Vector3& a, const Vector3& b, const Vector3& c);

    bool operator==(const Solid&) const = default;
    Solid Placed(const Frame& frame) const;
    Bounds Box() const;
    Vector3 OuterHalfSize() const { return HalfSize + Radius; }
    /// The core's farthest point in a direction, from Position.
    Vector3 Support(const Vector3& direction) const;
    /// The side that best faces a unit direction.
    void FacetTowards(const Vector3& direction, Facet& facet) const;
    /// Itself or, when concave, its triangles near a region, which are then kept in the scratch list.
    std::span<const Solid> Pieces(const Bounds& region, std::vector<Solid>& scratch) const;
};

inline Bounds Grown(const Bounds& bounds, float margin) {
    return {bounds.Center, bounds.Extents + margin};
}

inline Bounds Swept(const Bounds& bounds, const Vector3& motion) {
    return {bounds.Center + motion * 0.5f, bounds.Extents + Abs(motion) * 0.5f};
}

inline float Largest(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

inline float Smallest(const Vector3& v) {
    return std::min({v.x, v.y, v.z});
}

}
