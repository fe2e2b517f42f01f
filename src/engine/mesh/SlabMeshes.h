#pragma once

#include "engine/mesh/ParametricMesh.h"

namespace vessen::inline engine {

/// All lengths in this file are in metres. This one faces -Z, towards someone who looks forward.
class QuadMesh final : public ParametricMesh {
public:
    Vector2 Size{1.0f};

    static void Describe(TypeInfo<QuadMesh>& type);

private:
    MeshData Form() const override;
};

class BoxMesh final : public ParametricMesh {
public:
    Vector3 Size{1.0f};
    /// The radius of its edges.
    float Bevel = 0.0f;

    static void Describe(TypeInfo<BoxMesh>& type);

private:
    MeshData Form() const override;
};

/// An outline in XY, given thickness along Z.
class ExtrudedMesh final : public ParametricMesh {
public:
    std::vector<Vector2> Outline;
    float Depth = 0.1f;
    float Bevel = 0.0f;
    /// Above 1, the outline is a curve with so many pieces between each two points.
    int Smooth = 1;

    static void Describe(TypeInfo<ExtrudedMesh>& type);

private:
    MeshData Form() const override;
    void OnLoaded() override;
};

/// Turns about Z.
class GearMesh final : public ParametricMesh {
public:
    float Radius = 0.5f;  ///< to the middle of the teeth: two gears mesh at the sum of theirs
    int Teeth = 16;
    float Depth = 0.06f;
    /// None makes it solid.
    int Spokes = 5;

    static void Describe(TypeInfo<GearMesh>& type);

private:
    MeshData Form() const override;
    void OnLoaded() override;
};

}
