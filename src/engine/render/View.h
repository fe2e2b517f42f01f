#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layers.h"

namespace vessen::inline engine {

/// What one picture sees, and from where.
struct View {
    Vector3 Position;
    Quaternion Rotation;
    /// The picture's edges 1 m ahead: tangents, negative to the left and below. Metres when orthographic.
    float Left = -1.0f, Right = 1.0f, Bottom = -1.0f, Top = 1.0f;
    float Near = 0.05f, Far = 1000.0f;  ///< m
    bool Orthographic = false;
    LayerMask CullingMask = LayerMask::Everything();
    /// In place of the sky.
    std::optional<Color> Background;

    /// To OpenGL's clip space.
    Matrix4 WorldToClip() const;
};

/// The six planes around what a view sees.
class Frustum {
public:
    explicit Frustum(const View& view);

    /// May answer true for a box just outside a corner.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes;
};

}
