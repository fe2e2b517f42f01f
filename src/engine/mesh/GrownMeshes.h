#pragma once

#include "engine/mesh/ParametricMesh.h"

namespace vessen::inline engine {

/// A pipe, a root or a stem: a circle swept along a curve.
class TubeMesh final : public ParametricMesh {
public:
    std::vector<Vector3> Path;
    float Radius = 0.05f;  ///< m
    /// Factors of the radius, spread evenly from the first point to the last.
    std::vector<float> Taper{1.0f};
    int Sides = 8;
    /// Pieces between each two points.
    int Smooth = 4;
    bool Closed = false;
    int Lobes = 0;
    float LobeDepth = 0.2f;  ///< a share of the radius
    float Twist = 0.0f;      ///< degrees, over the whole length

    static void Describe(TypeInfo<TubeMesh>& type);

private:
    MeshData Form() const override;
    void OnLoaded() override;
    float RadiusAt(float share) const;
};

/// Grows from the origin along +Z, face up.
class LeafMesh final : public ParametricMesh {
public:
    float Length = 0.2f;  ///< m
    float Width = 0.1f;   ///< m
    float Curl = 30.0f;   ///< degrees by which the tip droops
    float Fold = 20.0f;   ///< degrees by which each half rises from the rib
    int Segments = 4;
    /// Without an underside it is half the triangles, for a material that draws both sides.
    bool Underside = true;

    static void Describe(TypeInfo<LeafMesh>& type);

private:
    MeshData Form() const override;
    void OnLoaded() override;
};

}
