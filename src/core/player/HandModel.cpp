/*
 * Eases a blend shape weight of 0 to 100 toward the strongest squeeze on the grip, trigger or hold
 * button.
 */
#include "core/player/HandModel.h"

#include "core/player/XRRigInputState.h"
#include "engine/render/MeshRenderer.h"
#include "kappel/hands/KVRHand.h"

namespace vessen::inline core {

VESSEN_REGISTER(HandModel);

void HandModel::Describe(TypeInfo<HandModel>& type) {
    type.Field("Relaxed", &HandModel::Relaxed).Field("Quickness", &HandModel::Quickness);
}

void HandModel::Update() {
    float& weight = GetComponent<MeshRenderer>()->BlendShapeWeight;
    // The old weight keeps exp(-Quickness * dt) of its gap to the target, so the speed does not
    // depend on the frame rate. With Relaxed at 0.2, half a squeeze aims at 100 * (0.2 + 0.8 *
    // 0.5) = 60.
    weight = Lerp(100.0f * Lerp(Relaxed, 1.0f, Squeeze()), weight, std::exp(-Quickness * Time::UnscaledDeltaTime()));
}

float HandModel::Squeeze() const {
    if (hand->GetComponent<KVRHand>()->HoldButtonPressed())
        return 1.0f;
    const XRRigInputState* input = hand->Rig->XRInput();
    if (!input)
        return 0.0f;
    const XRControllerInputs& controller = input->GetInputsForHand(hand->AssociatedHand);
    return std::max(ReadControl(controller.Grip).value_or(0.0f), ReadControl(controller.Trigger).value_or(0.0f));
}

}
