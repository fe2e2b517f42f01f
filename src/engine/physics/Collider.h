#pragma once

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace vessen::inline engine {

class Mesh;
namespace simulation {
struct Solid;
struct Shape;
}

/// A solid or a trigger volume. It is part of the nearest body on or above its object; without one it is scenery,
/// which may still be moved by its transform.
class Collider : public Component {
public:
    ~Collider() override;
    static void Describe(TypeInfo<Collider>& type);

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    Ref<PhysicsMaterial> Material() const { return material; }
    void SetMaterial(Ref<PhysicsMaterial> value) { material = value; }
    /// In the object's own space.
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    Ref<Rigidbody> AttachedRigidbody() const;

    /// These three answer for where the transform is now.
    Bounds WorldBounds() const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return WorldBounds().ClosestPoint(point); }
    /// The point itself when it lies inside. A concave mesh answers for its hull.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// False only for a mesh collider that keeps its hollows.
    virtual bool IsConvex() const { return true; }

    void OnFieldsChanged() override;

    /// Internal to physics.
    simulation::Shape& Simulated() const { return *shape; }
    virtual simulation::Solid BuildSolid(const Vector3& scale) const = 0;
    void Reattach();

protected:
    Collider();

    template <class T>
    void Change(T& setting, const T& value) {
        if (std::exchange(setting, value) != value)
            OnFieldsChanged();
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    bool isTrigger = false;
    Vector3 center;
    Ref<PhysicsMaterial> material;
    std::unique_ptr<simulation::Shape> shape;
};

class BoxCollider final : public Collider {
public:
    static void Describe(TypeInfo<BoxCollider>& type);

    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);
    simulation::Solid BuildSolid(const Vector3& scale) const override;

private:
    Vector3 size{1.0f};
};

/// It grows with the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeInfo<SphereCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float value);
    simulation::Solid BuildSolid(const Vector3& scale) const override;

private:
    float radius = 0.5f;
};

enum class CapsuleDirection { X, Y, Z };
VESSEN_ENUM(CapsuleDirection, X, Y, Z);

class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeInfo<CapsuleCollider>& type);

    float Radius() const { return radius; }
    void SetRadius(float value);
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection value);
    simulation::Solid BuildSolid(const Vector3& scale) const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
};

/// A mesh's triangles or, when convex or a trigger, the hull around them.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeInfo<MeshCollider>& type);

    Ref<Mesh> SharedMesh() const { return mesh; }
    void SetSharedMesh(Ref<Mesh> value);
    bool IsConvex() const override { return convex; }
    void SetConvex(bool value);
    simulation::Solid BuildSolid(const Vector3& scale) const override;

private:
    Ref<Mesh> mesh;
    bool convex = false;
};

}
