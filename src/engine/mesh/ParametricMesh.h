#pragma once

#include "engine/math/Random.h"
#include "engine/render/Mesh.h"

namespace vessen::inline engine {

/// Copies strewn through an ellipsoid, which may travel along a curve.
struct MeshScatter {
    int Count = 1;
    Vector3 Within;       ///< m, the ellipsoid's radii
    float Hollow = 0.0f;  ///< the share of those radii that stays empty
    std::vector<Vector3> Along;
    /// Each copy's +Y points away from the middle instead of up.
    bool Outward = false;
    float Tilt = 0.0f;  ///< degrees at most; every copy is also spun about its +Y
    Vector2 Scale{1.0f};

    static void Describe(TypeInfo<MeshScatter>& type);
};

/// Copies in a row, a ring or a spiral about the origin.
struct MeshRepeat {
    int Count = 1;
    Quaternion Turn;
    Vector3 Move;  ///< m

    static void Describe(TypeInfo<MeshRepeat>& type);
};

/// A mesh described by parameters. A kind gives the bare form; the fields here then act on it in their order.
class ParametricMesh : public Mesh {
public:
    /// Faces inward.
    bool Inside = false;
    Vector2 Roughen{0, 1};  ///< m: how deep, and how far from bump to bump
    engine::Color Color = Color::White;
    /// When given, Color fades into this from the form's lowest point to its highest.
    std::optional<engine::Color> TopColor;
    Vector3 Scale{1.0f};
    Quaternion Rotation;
    std::optional<MeshScatter> Scatter;
    Vector3 Position;
    /// One copy at each of these offsets.
    std::vector<Vector3> At{Vector3()};
    MeshRepeat Repeat;
    /// The share by which each copy may be darker.
    float Vary = 0.0f;
    int Seed = 0;
    /// Which of the renderer's materials draws it.
    int Slot = 0;
    /// Light-map texels a metre. A compound's parts take its own unless they say otherwise.
    std::optional<float> Texels;
    /// What a blend weight of 1 turns it into: a mesh with as many vertices.
    Ref<Mesh> Blend;

    static void Describe(TypeInfo<ParametricMesh>& type);

    /// With every field applied, in the state that MeshEditing works on.
    MeshData Assemble(float inheritedTexels) const;

protected:
    /// Positions, normals, UVs and indices.
    virtual MeshData Form() const { return {}; }
    /// The form, in the state that MeshEditing works on.
    virtual MeshData Prepare(float texels) const;
    /// For OnLoaded: refuses the file when a count is too low.
    static void RequireAtLeast(std::string_view field, int64_t count, int least);
    void OnLoaded() override;

private:
    MeshData Build() const final;
    void Paint(MeshData& form) const;
    std::vector<Matrix4> Placements(Random& random) const;
};

/// Several shapes as one mesh, so that a fruit or a bush is one draw.
class CompoundMesh final : public ParametricMesh {
public:
    std::vector<Ref<ParametricMesh>> Parts;

    static void Describe(TypeInfo<CompoundMesh>& type);

private:
    MeshData Prepare(float texels) const override;
};

}
