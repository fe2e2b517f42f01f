#pragma once

#include "engine/mesh/ParametricMesh.h"
#include "engine/mesh/Surfaces.h"

namespace vessen::inline engine {

/// A profile turned about Y. All lengths in this file are in metres.
class TurnedMesh : public ParametricMesh {
public:
    int Sides = 20;
    Vector2 Arc{0, 360};  ///< degrees of yaw: 0 is +Z, 90 is +X
    /// Ribs, as on a pumpkin.
    int Lobes = 0;
    float LobeDepth = 0.12f;  ///< a share of the radius

    static void Describe(TypeInfo<TurnedMesh>& type);

protected:
    /// [radius, height] points, from the bottom of the outside up.
    virtual Surfaces::Outline Section() const = 0;
    MeshData Form() const override;
    void OnLoaded() override;
};

class LatheMesh final : public TurnedMesh {
public:
    Surfaces::Outline Profile;
    /// Above 1, the profile is a curve with so many pieces between each two points.
    int Smooth = 1;
    bool Closed = false;

    static void Describe(TypeInfo<LatheMesh>& type);

private:
    Surfaces::Outline Section() const override;
    void OnLoaded() override;
};

class SphereMesh : public TurnedMesh {
public:
    Vector3 Radius{0.5f};

    static void Describe(TypeInfo<SphereMesh>& type);

protected:
    MeshData Form() const override;

private:
    Surfaces::Outline Section() const override;
};

/// A lumpy sphere, different for each seed.
class BlobMesh final : public SphereMesh {
public:
    float Lumps = 0.2f;  ///< a share of the radius

    static void Describe(TypeInfo<BlobMesh>& type);

private:
    MeshData Form() const override;
};

class CapsuleMesh final : public TurnedMesh {
public:
    float Radius = 0.5f;
    float Height = 2.0f;  ///< from tip to tip

    static void Describe(TypeInfo<CapsuleMesh>& type);

private:
    Surfaces::Outline Section() const override;
};

class CylinderMesh final : public TurnedMesh {
public:
    float Radius = 0.5f;
    /// Zero makes a cone.
    std::optional<float> TopRadius;
    /// Above zero makes a pipe or a ring.
    float InnerRadius = 0.0f;
    float Height = 1.0f;
    float Bevel = 0.0f;

    static void Describe(TypeInfo<CylinderMesh>& type);

private:
    Surfaces::Outline Section() const override;
};

class TorusMesh final : public TurnedMesh {
public:
    float Radius = 0.5f;
    float TubeRadius = 0.1f;
    int TubeSides = 10;

    static void Describe(TypeInfo<TorusMesh>& type);

private:
    Surfaces::Outline Section() const override;
};

/// Faces up.
class DiscMesh final : public TurnedMesh {
public:
    float Radius = 0.5f;
    float InnerRadius = 0.0f;

    static void Describe(TypeInfo<DiscMesh>& type);

private:
    Surfaces::Outline Section() const override { return {{Radius, 0}, {InnerRadius, 0}}; }
};

}
