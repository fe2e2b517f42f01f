#pragma once

#include "engine/scene/ComponentBase.h"

namespace vessen::inline engine {

/// Which pose stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// An object's pose and its place in the hierarchy. Every object has one, as its first component.
class Transform final : public Component {
public:
    static void Describe(TypeInfo<Transform>& type);

    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const { return engine::EulerAngles(localRotation); }
    /// Every setter throws for a value that is not finite. Rotations are normalised.
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalPose(const Vector3& position, const Quaternion& rotation);

    Vector3 Position() const { return LocalToWorld()[3]; }
    Quaternion Rotation() const { return Updated().rotation; }
    Vector3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
    /// The world scale, leaving out any shear.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPose(const Vector3& position, const Quaternion& rotation);
    void LookAt(const Vector3& point, const Vector3& up = Axis::Up);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    Vector3 Forward() const { return Rotation() * Axis::Forward; }
    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }

    const Matrix4& LocalToWorld() const { return Updated().matrix; }
    Matrix4 WorldToLocal() const { return Inverse(LocalToWorld()); }
    /// Points are moved, turned and scaled; vectors turned and scaled; directions only turned.
    Vector3 TransformPoint(const Vector3& point) const { return MultiplyPoint(LocalToWorld(), point); }
    Vector3 TransformVector(const Vector3& vector) const { return MultiplyVector(LocalToWorld(), vector); }
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const { return glm::conjugate(Rotation()) * direction; }

    /// Changes whenever the world pose may have: how physics and rendering notice a move.
    uint32_t Version() const { return Updated().version; }
    /// Changes whenever the local pose or the parent does.
    uint32_t LocalVersion() const { return localVersion; }

    Ref<Transform> Parent() const { return parent; }
    Transform& Root();
    /// None makes it a root of its scene. The object moves to its new parent's scene, as the last child.
    void SetParent(Ref<Transform> newParent, Keep keep = Keep::WorldPose);
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;
    /// Copy the list before re-parenting or destroying while you walk it.
    const std::vector<Ref<Transform>>& Children() const { return children; }
    /// By a path of names, "Body/Head", in which ".." is the parent.
    Ref<Transform> Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    void OnFieldsChanged() override;

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    struct WorldPose {
        Matrix4 matrix;
        Quaternion rotation;
        uint32_t version = 0;
        bool stale = true;
    };

    const WorldPose& Updated() const { return world.stale ? Recompute() : world; }
    const WorldPose& Recompute() const;
    void Moved();
    void MarkStale();
    /// Its parent's children or its scene's roots; null for a template's root.
    std::vector<Ref<Transform>>* Siblings() const;
    /// These two change the hierarchy and tell nobody.
    void Attach(Transform* newParent, Scene* scene);
    void Detach();

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1.0f};
    uint32_t localVersion = 0;
    mutable WorldPose world;
    Transform* parent = nullptr;
    std::vector<Ref<Transform>> children;
};

}
