#include "core/player/EnableControlsInfo.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/hud/HelpBubble.h"
#include "core/player/XRRigInputState.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/TextBlock.h"
#include "engine/xr/SimulatedHeadset.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline core {
namespace {

/// The model comes and goes by stretching along its length: scales, and the seconds of each half.
constexpr float Flat = 0.02f, Stretched = 1.9f, StretchTime = 0.1f;

}

VESSEN_REGISTER(EnableControlsInfo);

void EnableControlsInfo::Describe(TypeInfo<EnableControlsInfo>& type) {
    type.Field("WhichHand", &EnableControlsInfo::WhichHand)
        .Field("DefaultControllerInfoPrefab", &EnableControlsInfo::DefaultControllerInfoPrefab)
        .Field("IndexControllerInfoPrefab", &EnableControlsInfo::IndexControllerInfoPrefab)
        .Field("ViveControllerInfoPrefab", &EnableControlsInfo::ViveControllerInfoPrefab)
        .Method("HandleFocusChange", &EnableControlsInfo::HandleFocusChange);
}

ControllerModel& EnableControlsInfo::Model() {
    using XRProducts::ControllerProduct;
    if (!controllerInfo) {
        const XRRigInputState* input = GetComponentInParent<PlayerRig>()->XRInput();
        const ControllerProduct product = XRProducts::ControllerProductFromInputDevice(
            input ? input->GetInputsForHand(WhichHand).Machine.Device() : nullptr);
        const Ref<ControllerModel> prefab =
            product == ControllerProduct::ValveIndexController ? IndexControllerInfoPrefab
            : product == ControllerProduct::HtcViveController  ? ViveControllerInfoPrefab
                                                               : DefaultControllerInfoPrefab;
        controllerInfo = Instantiate(prefab, {.Parent = GetTransform(), .Active = false});
    }
    return *controllerInfo;
}

void EnableControlsInfo::SetControlDisplay(bool enable) {
    controlDisplayOn = enable;
    UpdateVisibility();
}

void EnableControlsInfo::SetControlHighlight(ControllerRegion region, bool enable) {
    highlightOn = enable;
    UpdateVisibility();
    Model().RendererForRegion(region)->Properties().SetFloat("_HighlightAmount", enable ? 1.0f : 0.0f);
    if (enable)
        FmodAudio::PlayOneShot(FmodEvents::UI_ButtonHighlight, GetTransform().Position());
}

void EnableControlsInfo::UpdateVisibility() {
    const ControllerModel& model = Model();
    const bool inMainHand = GetComponentInParent<PlayerRig>()->MainHand()->AssociatedHand == WhichHand;
    model.Labels->SetActive(controlDisplayOn);
    model.MainHandLabels->SetActive(inMainHand);
    model.OffHandLabels->SetActive(!inMainHand);
    if (const bool wanted = controlDisplayOn || highlightOn; std::exchange(visible, wanted) == wanted)
        return;

    const Ref<Transform> shape = model.GetTransform();
    Tweens::Kill(shape);
    if (visible) {
        model.GetGameObject().SetActive(true);
        shape->SetLocalScale({1.0f, 1.0f, Flat});
    }
    const Sequence stretch = Sequence::Create()
                                 .Append(Tweens::ScaleZ(shape, Stretched, StretchTime))
                                 .Append(Tweens::ScaleZ(shape, visible ? 1.0f : Flat, StretchTime));
    stretch.SetTarget(shape).OnComplete([shape, stays = visible] { shape->GetGameObject().SetActive(stays); });
}

Ref<HelpBubble> EnableControlsInfo::ShowButtonHelpBubble(ControllerRegion region, Ref<GameObject> prefab) {
    // In the window the hand turns to aim where the dot is, and a bubble kept in its axes would swing into the middle
    // of the view. There it stands low and to the hand's side in the head's axes: clear of the dot, and for the left
    // hand below the card of keys in the window's top left corner.
    const bool atWindow = SimulatedHeadset::IsAtWindow();
    const float side = WhichHand == PlayerHand::Hand::Right ? 1.0f : -1.0f;
    const Ref<Transform> follows = atWindow ? GetComponentInParent<PlayerRig>()->Head->GetTransform() : GetTransform();
    const Vector3 offset = atWindow ? Vector3(side * WindowBubbleOffset.x, WindowBubbleOffset.y, WindowBubbleOffset.z)
                                    : Vector3(0.0f, 0.15f, 0.15f);
    const Ref<Transform> button = Model().RendererForRegion(region)->GetTransform();
    const Ref<GameObject> object = Instantiate(prefab, {.Position = follows->TransformPoint(offset)});
    object->AddComponent<FollowTransform>([&](FollowTransform& follow) {
        follow.Target = follows;
        // The mouse turns the head faster than a neck, and a bubble on a spring would swing out of the view.
        follow.PositionMode = atWindow ? FollowTransform::FollowMode::Instant : FollowTransform::FollowMode::Spring;
        follow.PositionSpring = {120.0f, 20.0f};
        follow.RelativePosition = offset;
    });

    const Ref<HelpBubble> bubble = object->GetComponent<HelpBubble>();
    // What turns to face the head holds the body, whose own scale the bubble's opening animates.
    if (atWindow)
        bubble->Bubble->Parent()->SetLocalScale(Vector3(WindowBubbleScale));
    bubble->Loc_Target->GetGameObject().AddComponent<FollowTransform>([&](FollowTransform& follow) {
        follow.Target = button;
        follow.PositionMode = FollowTransform::FollowMode::Instant;
    });
    return bubble;
}

Ref<HelpBubble> EnableControlsInfo::ShowButtonHelpBubble(ControllerRegion region, std::string_view helpText) {
    const Ref<HelpBubble> bubble =
        ShowButtonHelpBubble(region, HelpBubble::Params::Instance().HelpBubblePrefab_GenericText);
    bubble->GetComponentInChildren<TextBlock>(Inactive::Include)->SetText(helpText);
    return bubble;
}

void EnableControlsInfo::HandleFocusChange(bool hasFocus) {
    if (!controllerInfo)
        return;
    controllerInfo->Model->SetActive(hasFocus);
    controllerInfo->Labels->SetActive(hasFocus && controlDisplayOn);
}

}
