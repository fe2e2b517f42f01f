#pragma once

#include "engine/physics/Rigidbody.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline kappel {

/// A rocker about its z axis, which is on at 0 degrees and off at -15, and tips to whichever is nearer.
class KVRSwitch final : public Component {
public:
    bool CurrentState = true;
    bool LastState = true;
    /// Where it is pushed, along its -x, towards on and towards off.
    Ref<Transform> OnButton, OffButton;
    Ref<Renderer> OnButtonRenderer, OffButtonRenderer;
    float ForceMagic = 100.0f;  ///< N

    static void Describe(TypeInfo<KVRSwitch>& type);

    /// Snaps it to a state; CurrentState follows in its next step.
    void SetRotation(bool state);

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<Rigidbody> body;
    bool fixedState = true;
};

}
