/*
 * Builds a view's projection and derives the culling planes from that same matrix, so that both
 * agree.
 */
#include "engine/render/View.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace vessen::inline engine {

Matrix4 View::WorldToClip() const {
    const Matrix4 projection = Orthographic
                                   ? glm::orthoRH_NO(Left, Right, Bottom, Top, Near, Far)
                                   : glm::frustumRH_NO(Left * Near, Right * Near, Bottom * Near, Top * Near, Near, Far);
    // OpenGL looks along -Z.
    return projection * Inverse(ComposeMatrix(Position, Rotation, {1, 1, -1}));
}

Frustum::Frustum(const View& view) {
    const Matrix4 rows = glm::transpose(view.WorldToClip());
    for (int axis = 0; axis < 3; ++axis) {
        // A point is inside when -w <= x <= w, which makes both sums zero or more.
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    return std::ranges::all_of(planes, [&](const Vector4& plane) {
        // Tests the box's corner farthest along the plane. The planes are not normalized, so only
        // the sign counts.
        return Dot(Vector3(plane), box.Center) + plane.w + Dot(Abs(plane), box.Extents) >= 0.0f;
    });
}

}
