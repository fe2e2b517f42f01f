#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/scene/Component.h"

#include <limits>

namespace vessen::inline engine {
class HingeJoint;
class Material;
class PlayableDirector;
class Renderer;
class Rigidbody;
class Timeline;
class TrailRenderer;
}

namespace vessen::inline game {

/// An orb on a hinge of the clock, turned by hand until it lies over its mark. There it is drawn into line.
class OrbInteractionController final : public Component {
public:
    Ref<HingeJoint> Hinge;
    /// The mark that it must cover; hidden once the clock runs.
    Ref<Renderer> Target;
    Ref<Material> TargetAlignedMaterial;
    /// m, across the face of the clock: how far the orb may be from its mark.
    float TargetAlignedDistance = 0.05f;
    /// Degrees/s, once the clock runs.
    float EngagedMotorTargetVelocity = 90.0f;
    /// N/m, while it lies over its mark.
    float TargetSnapForce = 10.0f;
    /// Each time it comes to lie over its mark.
    Event<> OnAligned;

    static void Describe(TypeInfo<OrbInteractionController>& type);

    /// Over its mark in the last step.
    bool Aligned() const { return aligned; }
    void SetEngaged(bool engaged);
    void OnStartRotate() {}

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    Ref<Material> targetInitialMaterial;
    Ref<Rigidbody> hingeBody;
    bool aligned = false, wasAligned = false;
    /// Game seconds; the first flourish always sounds.
    float lastPlayedSound = -std::numeric_limits<float>::infinity();
    EventInstance rotateSoundEvent;
    bool wasRotating = false;
};

/// The clock's orbs: it runs once every one is in line, and stays running.
class OrbInteractionManager final : public Component {
public:
    std::vector<Ref<OrbInteractionController>> Orbs;
    /// Shown once it runs.
    std::vector<Ref<TrailRenderer>> Trails;
    Ref<Timeline> ExtendPlayable, RetractPlayable;

    static void Describe(TypeInfo<OrbInteractionManager>& type);

    bool Engaged() const { return engaged; }
    void Extend();
    void Retract();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void EnableOrbs(bool enabled) const;

    Ref<PlayableDirector> director;
    bool engaged = false;
};

}
