#pragma once

#include "engine/math/Matrix.h"

#include <optional>

namespace vessen::inline engine {

/// A box along the axes.
struct Bounds {
    Vector3 Center;
    Vector3 Extents;  ///< half the size

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }
    Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, Min(), Max()); }
    bool Contains(const Vector3& point) const { return ClosestPoint(point) == point; }
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const Bounds& other);
    void Encapsulate(const Vector3& point) { Encapsulate(Bounds{point, {}}); }
    /// The least box around this one after the transform.
    Bounds Transformed(const Matrix4& m) const;
    bool operator==(const Bounds&) const = default;
};

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// Margins inside a rectangle.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const RectOffset&) const = default;
};

struct Ray {
    Vector3 Origin;
    Vector3 Direction = Axis::Forward;  ///< unit length

    Vector3 At(float distance) const { return Origin + Direction * distance; }
};

struct Plane {
    Vector3 Normal = Axis::Up;  ///< unit length
    float Offset = 0.0f;        ///< the origin's signed distance

    static Plane Through(const Vector3& point, const Vector3& normal);

    float SignedDistance(const Vector3& point) const { return Dot(Normal, point) + Offset; }
    Vector3 ClosestPoint(const Vector3& point) const { return point - Normal * SignedDistance(point); }
    /// How far along the ray it meets the plane, if it does.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// Degrees above level at which something thrown at this speed, in m/s, under this gravity, in m/s², follows the
/// flatter of the two paths through a point this way off; none when the point is out of its range.
std::optional<float> FlatterElevation(const Vector3& way, float speed, float gravity);

}
