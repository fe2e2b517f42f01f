/*
 * Drives a hand's animator from controller input. Awake looks up the layers and keeps a pointer to
 * the inputs of its own hand; FixedUpdate then reads each control, makes it a spring's target,
 * steps the spring and writes its value to the animator, so that sudden input changes become
 * smooth motion.
 */
#include "prototype/visuals/HumanHand.h"

#include "core/player/PlayerRig.h"
#include "core/player/XRRigInputState.h"
#include "engine/animation/Animator.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(HandPose);
VESSEN_REGISTER(HumanHand);

void HandPose::Describe(TypeInfo<HandPose>& type) {
    type.Field("PoseId", &HandPose::PoseId);
}

void HumanHand::Describe(TypeInfo<HumanHand>& type) {
    type.Field("Animator", &HumanHand::Animator).Field("DefaultGrabPose", &HumanHand::DefaultGrabPose);
}

void HumanHand::Awake() {
    animLayerIndexPoint = Animator->LayerIndex(PointLayer);
    animLayerIndexThumb = Animator->LayerIndex(ThumbLayer);
    const Ref<PlayerRig> rig = GetComponentInParent<PlayerRig>();
    const Ref<PlayerHand> hand = GetComponentInParent<PlayerHand>();
    const XRRigInputState* input = rig ? rig->XRInput() : nullptr;
    if (!input || !hand) {
        // handInputs would stay null, and FixedUpdate reads through it.
        DestroyImmediate(this);
        return;
    }
    handInputs = &input->GetInputsForHand(hand->AssociatedHand);
}

void HumanHand::FixedUpdate() {
    const XRControllerInputs& inputs = *handInputs;
    const float step = Time::DeltaTime();
    const auto pressed = [](const auto& binding) { return ReadControl(binding).value_or(false); };
    Animator->SetInteger(PoseParameter, DefaultGrabPose ? static_cast<int>(DefaultGrabPose->PoseId) : 0);

    flex.TargetValue = ReadControl(inputs.Grip).value_or(0.0f);
    flex.Step(step);
    Animator->SetFloat(FlexParameter, flex.CurrentValue);

    // The finger points when it is off the trigger, so a touch above 0.1 aims for 0 and no touch,
    // or no reading, for 1.
    point.TargetValue = ReadControl(inputs.TriggerTouched).value_or(0.0f) > 0.1f ? 0.0f : 1.0f;
    point.Step(step);
    if (animLayerIndexPoint >= 0)
        Animator->SetLayerWeight(animLayerIndexPoint, point.CurrentValue);

    pinch.TargetValue = ReadControl(inputs.Trigger).value_or(0.0f);
    pinch.Step(step);
    Animator->SetFloat(PinchParameter, pinch.CurrentValue);

    // A lifted thumb aims for 0.5, one resting on the button for 0.25 and one pressing it for 0.
    thumbsUp.TargetValue = !pressed(inputs.PrimaryTouched) ? 0.5f : pressed(inputs.PrimaryButton) ? 0.0f : 0.25f;
    thumbsUp.Step(step);
    if (animLayerIndexThumb >= 0)
        Animator->SetLayerWeight(animLayerIndexThumb, thumbsUp.CurrentValue);
}

}
