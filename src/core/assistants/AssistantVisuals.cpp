/*
 * Each rendered frame, AssistantAnimationManager goes through the clones and has each one pose its
 * body and then refresh its back plate. The pose flows one way, from the rig's head and hands to
 * the skeleton's torso, and from there to the skin and both arms. Awake measures how the skin sits
 * relative to head and torso, and later frames reapply those offsets. In a large crowd
 * UpdateRigging saves work by the clone's distance from the real player's head.
 */
#include "core/assistants/AssistantVisuals.h"

#include "core/assistants/Assistant.h"
#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "kappel/hands/KVRHand.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline core {
namespace {

constexpr PropertyId RingProgressProperty = "_RingProgress";

}

VESSEN_REGISTER(AssistantVisuals);
VESSEN_REGISTER_AS(AssistantVisuals::Params, "AssistantVisualsParams");
VESSEN_REGISTER(AssistantAnimationManager);

void AssistantVisuals::Params::Describe(TypeInfo<Params>& type) {
    type.Field("BackPlateMaterial1", &Params::BackPlateMaterial1)
        .Field("BackPlateMaterial2", &Params::BackPlateMaterial2)
        .Field("BackPlateMaterial4", &Params::BackPlateMaterial4)
        .Field("MaxClonesToDisableAnimations", &Params::MaxClonesToDisableAnimations)
        .Field("DisableHandAnimationDistance", &Params::DisableHandAnimationDistance)
        .Field("LowFrameRateDistance", &Params::LowFrameRateDistance)
        .Field("LowFrameRateSkip", &Params::LowFrameRateSkip);
}

// A press refills the timer to 10 and each call takes one off, so a button down for a single frame
// keeps the target at Closed for 10 calls: that one and the next nine. The hand itself follows
// more slowly, as the spring only moves towards the target.
float AssistantVisuals::HandAnimation::Update(bool holdButtonDown) {
    constexpr int LeastClosedFrames = 10;
    if (holdButtonDown)
        timer = LeastClosedFrames;
    spring.TargetValue = timer > 0 ? Closed : Relaxed;
    // The spring is tuned to its longest step in every frame.
    spring.Step(SpringFloat::StepCap);
    timer = std::max(timer - 1, 0);
    return spring.CurrentValue;
}

void AssistantVisuals::Describe(TypeInfo<AssistantVisuals>& type) {
    using Self = AssistantVisuals;
    type.Field("BodyRenderers", &Self::BodyRenderers)
        .Field("BackPlateRenderer", &Self::BackPlateRenderer)
        .Field("HandAnimator", &Self::HandAnimator)
        .Field("LHandClose", &Self::LHandClose)
        .Field("RHandClose", &Self::RHandClose)
        .Field("SkeletonTorso", &Self::SkeletonTorso)
        .Field("TorsoHeadOffset", &Self::TorsoHeadOffset)
        .Field("LeftArmRig", &Self::LeftArmRig)
        .Field("RightArmRig", &Self::RightArmRig)
        .Field("SkinTorso", &Self::SkinTorso)
        .Field("SkinHead", &Self::SkinHead)
        .Field("TwistCorrectionStrengthAll", &Self::TwistCorrectionStrengthAll)
        .Field("TwistCorrectionStrengthBicep", &Self::TwistCorrectionStrengthBicep)
        .Field("TwistCorrectionStrengthForearm", &Self::TwistCorrectionStrengthForearm)
        .Field("LeftHand", &Self::LeftHand)
        .Field("RightHand", &Self::RightHand);
}

void AssistantVisuals::Awake() {
    assistant = GetComponent<Assistant>();
    const Params& params = Params::Instance();
    // Lengths other than 1 and 4 share a plate, so a loop of 8 measures gets BackPlateMaterial2
    // just as one of 2 does.
    const int measures = assistant->Data().MinLoopMeasures;
    BackPlateRenderer->SetSharedMaterial(measures == 1   ? params.BackPlateMaterial1
                                         : measures == 4 ? params.BackPlateMaterial4
                                                         : params.BackPlateMaterial2);

    // These offsets come from the pose the objects have right now, so skin, skeleton and head must
    // still stand as they were laid out. Posing anything before this point would build the shift
    // into every later frame.
    const Transform& head = assistant->Rig().Head->GetTransform();
    skinTorsoOffset = TransformHelpers::GetTransformBetween(*SkinTorso, *SkeletonTorso);
    skinHeadPositionOffset = SkinHead->Position() - head.Position();
    // The rotation is stored relative to the head, and UpdateSkeleton multiplies it back on the
    // right of the head's rotation. The position offset above stays in world axes and is added
    // without turning.
    skinHeadRotationOffset = Inverse(head.Rotation()) * SkinHead->Rotation();
    LeftArmRig.InitializeRigging(*SkeletonTorso);
    RightArmRig.InitializeRigging(*SkeletonTorso);
}

// With few enough clones the distance stays 0, so positive limits let everything run. With the
// default values and 19 clones, one at 4 m stops moving its fingers but is posed in every frame,
// and one at 6 m is also posed in only every second frame.
void AssistantVisuals::UpdateRigging() {
    const Params& params = Params::Instance();
    float distance = 0.0f;
    if (std::ssize(Assistant::AllAssistants()) > params.MaxClonesToDisableAnimations)
        distance = Distance(assistant->Rig().Head->GetTransform().Position(),
                            RealPlayer::Instance()->Rig->Head->GetTransform().Position());

    // Beyond this distance the springs and timers stand still as well, since Update is what moves
    // them. A hand that comes near again goes on from where it stopped.
    if (distance <= params.DisableHandAnimationDistance) {
        HandAnimator->Sample(*LHandClose, lHand.Update(LeftHand->HoldButtonPressed()));
        HandAnimator->Sample(*RHandClose, rHand.Update(RightHand->HoldButtonPressed()));
    }
    // The lower bound of 1 keeps a setting of 0 from dividing by zero below.
    const int skip = std::max(params.LowFrameRateSkip, 1);
    // The identity decides which frame is a clone's turn, which spreads the cost: at a skip of 2,
    // identities 4 and 5 are posed in alternate frames.
    if (distance <= params.LowFrameRateDistance ||
        Time::FrameCount() % skip == NumUtils::Mod(assistant->Identity(), skip))
        UpdateSkeleton();
}

void AssistantVisuals::UpdateSkeleton() const {
    const PlayerRig& rig = assistant->Rig();
    const Transform& head = rig.Head->GetTransform();
    // The torso takes only the head's turn about the vertical axis, so nodding or tilting the head
    // doesn't lean the body. It must be posed before its matrix is read, because the skin and both
    // arms are placed from that matrix.
    SkeletonTorso->SetPose(head.Position() + TorsoHeadOffset, Euler(0.0f, head.EulerAngles().y, 0.0f));
    const Matrix4 torso = SkeletonTorso->LocalToWorld();
    ArmRigging::Follow(*SkinTorso, torso * skinTorsoOffset);
    SkinHead->SetPose(head.Position() + skinHeadPositionOffset, head.Rotation() * skinHeadRotationOffset);

    const ArmRigging::TwistStrengths twist{TwistCorrectionStrengthAll, TwistCorrectionStrengthBicep,
                                           TwistCorrectionStrengthForearm};
    LeftArmRig.UpdateSkeleton(rig.LeftHand->GetTransform(), torso, twist);
    RightArmRig.UpdateSkeleton(rig.RightHand->GetTransform(), torso, twist);
}

// Without input or playback the ring keeps the progress it last had.
void AssistantVisuals::UpdateEffects() const {
    if (const RigInputState* input = assistant->Rig().Input.get(); input && input->Playback)
        BackPlateRenderer->Properties().SetFloat(RingProgressProperty, input->Playback->CurrentLoopProgress());
}

// This sets a separate redraw material and leaves the parts' own materials alone, so passing null
// is enough to undo it.
void AssistantVisuals::SetHighlight(Ref<Material> material) const {
    for (const Ref<Renderer>& part : BodyRenderers)
        part->RedrawMaterial = material;
    BackPlateRenderer->RedrawMaterial = material;
}

Ref<HelpBubble> AssistantVisuals::ShowDeleteHint() const {
    const Ref<HelpBubble> bubble =
        HelpBubble::Spawn(assistant->Rig().Head->GetTransform(), Vector3(0.0f, 0.2f, 0.0f),
                          HelpBubble::Params::Instance().HelpBubblePrefab_DeleteClone, true, true, {}, true, 1.0f,
                          HelpBubble::LineStartPosition::Bottom, Vector3(0.0f, -0.15f, 0.0f));
    GetGameObject().OnDestroyed.Subscribe(bubble, [bubble] { bubble->Hide(); });
    return bubble;
}

void AssistantAnimationManager::Update() {
    const std::vector<Ref<Assistant>>& clones = Assistant::AllAssistants();
    for (size_t i = 0; i < clones.size(); ++i) {
        // Every listed clone must carry an AssistantVisuals, since the result is used without a
        // test.
        const Ref<AssistantVisuals> visuals = clones[i]->GetComponent<AssistantVisuals>();
        visuals->UpdateRigging();
        visuals->UpdateEffects();
    }
}

}
