#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities {

/// Its object's first collider passes through these.
class IgnoreCollision final : public Component {
public:
    std::vector<Ref<Collider>> CollidersToIgnore;

    static void Describe(TypeInfo<IgnoreCollision>& type);

private:
    void Awake() override;
};

/// Every collider on and below its object passes through these.
class DisableCollision final : public Component {
public:
    std::vector<Ref<Collider>> Colliders;

    static void Describe(TypeInfo<DisableCollision>& type);

private:
    void Awake() override;
};

class RigidBodySleepThreshold final : public Component {
public:
    float SleepThreshold = 0.0f;  ///< J/kg

    static void Describe(TypeInfo<RigidBodySleepThreshold>& type);

private:
    void Awake() override;
};

class RigidbodySettings final : public Component {
public:
    struct CenterOfMassSetting {
        bool Enabled = false;
        Vector3 Value;  ///< m, along the body's axes

        static void Describe(TypeInfo<CenterOfMassSetting>& type);
    };

    bool DoNotSleep = false;
    CenterOfMassSetting CenterOfMass;

    static void Describe(TypeInfo<RigidbodySettings>& type);

private:
    void Awake() override;
};

}
