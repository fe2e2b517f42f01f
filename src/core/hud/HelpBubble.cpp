#include "core/hud/HelpBubble.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/hud/FaceHead.h"
#include "core/player/RealPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/effects/LineRenderer.h"
#include "engine/ui/TextBlock.h"
#include "utilities/scene/AmbitUtils.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline core {

VESSEN_REGISTER(HelpBubble);
VESSEN_REGISTER_AS(HelpBubble::Params, "HelpBubbleParams");

namespace {

constexpr float CloseTime = 0.5f;  ///< s
constexpr float FollowStiffness = 120.0f, FollowDamping = 20.0f;
/// Of the size it was made with, as the reader comes close or stands far off.
constexpr float NearestScale = 0.5f, FurthestScale = 2.0f;

FollowTransform& Follow(GameObject& follower, Ref<Transform> target, FollowTransform::FollowMode mode,
                        const Vector3& offset, bool offsetIsWorldSpace) {
    FollowTransform& follow = *follower.AddComponent<FollowTransform>();
    follow.Target = target;
    follow.PositionMode = mode;
    follow.RelativePosition = offset;
    follow.RelativePositionIsLocal = !offsetIsWorldSpace;
    return follow;
}

}

void HelpBubble::Params::Describe(TypeInfo<Params>& type) {
    type.Field("HelpBubblePrefab_Grab", &Params::HelpBubblePrefab_Grab);
    type.Field("HelpBubblePrefab_DeleteClone", &Params::HelpBubblePrefab_DeleteClone);
    type.Field("HelpBubblePrefab_GenericText", &Params::HelpBubblePrefab_GenericText);
}

void HelpBubble::Describe(TypeInfo<HelpBubble>& type) {
    type.Field("Loc_Target", &HelpBubble::Loc_Target).Field("Loc_BubbleBottom", &HelpBubble::Loc_BubbleBottom);
    type.Field("Loc_BubbleLeft", &HelpBubble::Loc_BubbleLeft).Field("Bubble", &HelpBubble::Bubble);
    type.Field("Facing", &HelpBubble::Facing).Field("Line", &HelpBubble::Line);
    type.Field("ReadingDistance", &HelpBubble::ReadingDistance).Method("Hide", &HelpBubble::Hide);
    type.ExecuteAfter<FaceHead>();
}

Ref<HelpBubble> HelpBubble::Create(Ref<GameObject> prefab, const Vector3& position, bool showTargetLine,
                                   std::optional<float> duration, LineStartPosition lineStart) {
    const Ref<HelpBubble> bubble = Instantiate(prefab, {.Position = position})->GetComponent<HelpBubble>();
    bubble->Line->GetGameObject().SetActive(showTargetLine);
    bubble->lineStart = lineStart;
    if (duration)
        Tweens::DelayedCall(*duration, [bubble] { bubble->Hide(); }).SetTarget(bubble);
    return bubble;
}

Ref<HelpBubble> HelpBubble::Spawn(Ref<Transform> pointingAt, const Vector3& offset, Ref<GameObject> prefab,
                                  bool showTargetLine, bool followTarget, std::optional<float> duration,
                                  bool offsetIsWorldSpace, float scale, LineStartPosition targetLineStartPos,
                                  const Vector3& targetOffsetWorld) {
    const Vector3 position =
        pointingAt->Position() + (offsetIsWorldSpace ? offset : pointingAt->TransformVector(offset));
    const Ref<HelpBubble> bubble = Create(prefab, position, showTargetLine, duration, targetLineStartPos);
    AmbitUtils::ScaleAround(*bubble->Bubble, bubble->Loc_BubbleBottom->Position(), Vector3(scale));

    using enum FollowTransform::FollowMode;
    if (followTarget) {
        SpringVector3& spring =
            Follow(bubble->GetGameObject(), pointingAt, Spring, offset, offsetIsWorldSpace).PositionSpring;
        spring.SpringConstantK = FollowStiffness;
        spring.SpringConstantDamping = FollowDamping;
    }
    Follow(bubble->Loc_Target->GetGameObject(), pointingAt, Instant, targetOffsetWorld, true);
    return bubble;
}

Ref<HelpBubble> HelpBubble::Spawn(Ref<Transform> pointingAt, const Vector3& offsetWorld, std::string_view helpText,
                                  bool showTargetLine, bool followTarget, std::optional<float> duration,
                                  LineStartPosition targetLineStartPos) {
    const Ref<HelpBubble> bubble = Spawn(pointingAt, offsetWorld, Params::Instance().HelpBubblePrefab_GenericText,
                                         showTargetLine, followTarget, duration, true, 1.0f, targetLineStartPos);
    bubble->SetText(helpText);
    return bubble;
}

Ref<HelpBubble> HelpBubble::Spawn(const Vector3& pointingAt, const Vector3& offsetWorld, std::string_view helpText,
                                  bool showTargetLine, std::optional<float> duration,
                                  LineStartPosition targetLineStartPos) {
    const Ref<HelpBubble> bubble = Create(Params::Instance().HelpBubblePrefab_GenericText, pointingAt + offsetWorld,
                                          showTargetLine, duration, targetLineStartPos);
    bubble->SetText(helpText);
    bubble->Loc_Target->SetPosition(pointingAt);
    return bubble;
}

void HelpBubble::SetText(std::string_view text) {
    GetComponentInChildren<TextBlock>()->SetText(text);
}

void HelpBubble::Hide() {
    GetComponent<Animator>()->SetTrigger("close");
    closeTime = GameHarness::FixedTime();
    FmodAudio::PlayOneShot(FmodEvents::UI_HelpBubbleClose, GetTransform().Position());
}

void HelpBubble::Awake() {
    FmodAudio::PlayOneShot(FmodEvents::UI_HelpBubbleSpawn, GetTransform().Position());
}

void HelpBubble::ScaleForReader() {
    const Ref<RealPlayer> reader = RealPlayer::Instance();
    if (ReadingDistance <= 0.0f || !reader)
        return;
    const float away = Distance(reader->Rig->Head->GetTransform().Position(), Facing->Position());
    Facing->SetLocalScale(Vector3(Clamp(away / ReadingDistance, NearestScale, FurthestScale)));
}

void HelpBubble::FixedUpdate() {
    const float closed = closeTime ? (GameHarness::FixedTime() - *closeTime) / CloseTime : 0.0f;
    if (closed >= 1.0f)
        return Destroy(GetGameObject());

    ScaleForReader();
    // The left anchor hangs on a rectangle that grows with the text.
    Layout::Flush();
    const Transform& space = Line->GetTransform();
    const Ref<Transform> anchor = lineStart == LineStartPosition::Left ? Loc_BubbleLeft : Loc_BubbleBottom;
    const Vector3 start = space.InverseTransformPoint(anchor->Position());
    Line->SetPosition(0, start);
    Line->SetPosition(1, Lerp(space.InverseTransformPoint(Loc_Target->Position()), start, closed));
}

}
