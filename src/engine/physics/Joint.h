#pragma once

#include "engine/physics/Rigidbody.h"

namespace vessen::inline engine {

namespace simulation {
class JointRows;
class Space;
}

/// Ties the body on its object to another body or, with none, to the world. The pose at wake-up is its start pose.
class Joint : public Component {
public:
    static void Describe(TypeInfo<Joint>& type);

    Ref<Rigidbody> GetBody() const { return GetComponent<Rigidbody>(); }
    Ref<Rigidbody> ConnectedBody() const { return connectedBody; }
    /// The joint stays where it is in the world, and a hinge keeps its angle.
    void SetConnectedBody(Ref<Rigidbody> value);
    /// In the object's own space.
    const Vector3& Anchor() const { return anchor; }
    void SetAnchor(const Vector3& value);
    /// In the connected body's space, or the world's. Until it is set, it is where the anchor lay in the start pose.
    Vector3 ConnectedAnchor() const { return connectedAnchor.value_or(startAnchor); }
    void SetConnectedAnchor(const Vector3& value);
    /// Whether the two bodies collide with each other.
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value) { enableCollision = value; }

    void OnFieldsChanged() override { WakeBodies(); }
    /// Internal to physics: what the joint asks of the two bodies in this step.
    virtual void AddRows(simulation::JointRows& rows) const = 0;

protected:
    void WakeBodies() const;
    /// The world rotation that the body would have in the start pose, given that of the connected body.
    Quaternion StartRotation(const Quaternion& connected) const { return connected * startRotation; }
    Quaternion ConnectedRotation() const;
    /// The anchor and the connected anchor in the world, as the step has them.
    std::pair<Vector3, Vector3> WorldAnchors(const simulation::JointRows& rows) const;

    template <class T>
    void Change(T& setting, const T& value) {
        if (std::exchange(setting, value) != value)
            WakeBodies();
    }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    Vector3 ToConnectedSpace(const Vector3& worldPoint) const;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    std::optional<Vector3> connectedAnchor;
    bool enableCollision = false;
    Vector3 startAnchor;
    Quaternion startRotation;
    simulation::Space* home = nullptr;
};

/// Pulls its anchor towards the connected anchor.
class SpringJoint final : public Joint {
public:
    static void Describe(TypeInfo<SpringJoint>& type);

    /// N/m.
    float Spring() const { return spring; }
    void SetSpring(float value) { Change(spring, value); }
    /// N s/m.
    float Damper() const { return damper; }
    void SetDamper(float value) { Change(damper, value); }
    /// m: between these two distances the spring is slack.
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value) { Change(minDistance, value); }
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value) { Change(maxDistance, value); }

    void AddRows(simulation::JointRows& rows) const override;

private:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

}
