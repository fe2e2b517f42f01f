#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {
class HingeJoint;
class Rigidbody;
}

namespace vessen::inline utilities {
class MaterialPropertyOverride;
}

namespace vessen::inline prototype {

/// Bellows worked by pumping a handle: the faster it moves, the more air, which the keys sound with and the gear
/// turns by.
class Accordion final : public Component {
public:
    /// s after waking in which it makes no air, while everything settles.
    static constexpr float SettleSeconds = 3.0f;

    /// Carries a KVRInteractableItem and a body.
    Ref<GameObject> GrabHandle;
    Ref<Rigidbody> PrimaryGear;
    float GrabbingDrag = 80.0f, DefaultDrag = 5.0f;

    static void Describe(TypeInfo<Accordion>& type);

    /// 0 to 1.
    float AirFlow() const { return airflow; }

private:
    void Awake() override;
    void OnEnable() override { windSound.Start(); }
    void OnDisable() override { windSound.Stop(); }
    void FixedUpdate() override;
    void SetGrabbed(bool value);

    bool grabbed = false;
    float airflow = 0.0f;
    double timeSpawned = 0.0;  ///< s of game time
    EventInstance windSound;
};

/// A key on a hinge, which sounds its note as loud as it is pressed, while the bellows give air.
class AccordionKey final : public Component {
public:
    /// Degrees of the hinge below which the key is down, and at which it is fully down.
    static constexpr float ReleasedAngle = 15.0f, PressedAngle = -10.0f;

    /// The step of the scale, from 0 for C4.
    int Tone = 0;

    static void Describe(TypeInfo<AccordionKey>& type);

    bool IsPressed() const { return wasPressed; }
    /// 0 to 1: how loud its note sounds now.
    float Loudness() const;

private:
    void Awake() override;
    void OnEnable() override { toneSound.Start(); }
    void OnDisable() override { toneSound.Stop(); }
    void FixedUpdate() override;
    void ShowPressed(bool pressed);

    Ref<Accordion> accordion;
    bool wasPressed = false;
    Ref<HingeJoint> joint;
    EventInstance toneSound;
};

}
