/*
 * Spawns hint bubbles, keeps them readable from the player's head and removes them once closed.
 * The Spawn overloads all reach Create, which instantiates the prefab, and then add followers,
 * text or a fixed target. After that, each fixed step slides and scales the bubble, decides
 * whether it draws over the scenery, and redraws its line. Hide only starts the closing animation
 * and sound and notes the time; from that time FixedUpdate pulls the line in and at last destroys
 * the object.
 */
#include "core/hud/HelpBubble.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/hud/FaceHead.h"
#include "core/player/RealPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/effects/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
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
/// Of the view's width and height, the most that a bubble read where it stands takes up.
constexpr float MostOfTheView = 0.45f;
/// Of the view's height, kept clear inside each of its edges.
constexpr float ViewMargin = 0.04f;
/// Places tried along its line, from where it was put to what it points at.
constexpr int PlacesAlongTheLine = 5;
constexpr float SlideLag = 0.15f;  ///< s
/// Of its full size, below which its opening or closing is too far from done for it to be measured.
constexpr float MeasurableGrowth = 0.05f;

/// A point in the view's tangents, where it lies ahead of the eye.
std::optional<Vector2> OnView(const View& view, const Vector3& point) {
    // In the view's axes z is the depth, and dividing by it gives tangents: a point 1 to the right
    // and 2 ahead lies at 0.5. A point not beyond the near plane gives nothing, as the division
    // would be meaningless there.
    const Vector3 ahead = Inverse(view.Rotation) * (point - view.Position);
    if (ahead.z <= view.Near)
        return std::nullopt;
    return Vector2(ahead.x, ahead.y) / ahead.z;
}

/// The reader's view, in the window or the headset.
std::optional<View> ReadersView() {
    const Ref<Camera> camera = Camera::Main();
    const Vector2 pixels(Graphics::ScreenSize());
    // Tangents need a perspective camera, and the aspect ratio needs a height above zero. Without
    // a view, FitForReader sizes by distance alone and aims for the bubble's own place.
    if (!camera || camera->Orthographic || pixels.x <= 0.0f || pixels.y <= 0.0f)
        return std::nullopt;
    return camera->GetView(pixels.x / pixels.y);
}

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
    // FitForReader tests the corners with Facing's rotation, so the turn to the head has to be
    // done earlier in the same step.
    type.ExecuteAfter<FaceHead>();
}

Ref<HelpBubble> HelpBubble::Create(Ref<GameObject> prefab, const Vector3& position, bool showTargetLine,
                                   std::optional<float> duration, LineStartPosition lineStart) {
    const Ref<HelpBubble> bubble = Instantiate(prefab, {.Position = position})->GetComponent<HelpBubble>();
    bubble->Line->GetGameObject().SetActive(showTargetLine);
    bubble->lineStart = lineStart;
    // Without a duration nothing here calls Hide, and the bubble stays until someone else does.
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
    // Scaled about the bottom anchor, so the point where the line may start stays put whatever the
    // scale.
    AmbitUtils::ScaleAround(*bubble->Bubble, bubble->Loc_BubbleBottom->Position(), Vector3(scale));

    using enum FollowTransform::FollowMode;
    if (followTarget) {
        // The bubble trails its target on a spring, while the line's end below is tied to it
        // without lag.
        SpringVector3& spring =
            Follow(bubble->GetGameObject(), pointingAt, Spring, offset, offsetIsWorldSpace).PositionSpring;
        spring.SpringConstantK = FollowStiffness;
        spring.SpringConstantDamping = FollowDamping;
    }
    // Added even when the bubble itself does not follow, so the line keeps pointing at a target
    // that moves away.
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
    // Placed once, since a bare point has no transform to follow.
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

std::array<Vector3, 4> HelpBubble::Outline() const {
    // The bubble's body is the first rectangle under it; the opening and closing animate the bubble's own scale.
    const Ref<LayoutRect> body = Bubble->GetComponentInChildren<LayoutRect>();
    const Rect rect = body->LocalRect();
    // Dividing by the animated scale gives the full size while the bubble is still opening: at a
    // growth of 0.5, a corner measured 0.05 out is returned as 0.1. The caller has to rule out a
    // growth near zero first.
    const float growth = Bubble->LocalScale().x;
    std::array<Vector3, 4> corners;
    const std::array<Vector2, 4> inRect{rect.Min(), Vector2(rect.Max().x, rect.y), rect.Max(),
                                        Vector2(rect.x, rect.Max().y)};
    for (size_t corner = 0; corner < corners.size(); ++corner)
        corners[corner] =
            Facing->InverseTransformPoint(body->GetTransform().TransformPoint(Vector3(inRect[corner], 0.0f))) / growth;
    return corners;
}

float HelpBubble::ScaleAt(const Vector3& bottom, const Vector3& eye, const std::optional<View>& view,
                          const std::array<Vector3, 4>& outline) const {
    // With a reading distance of 1 m, a reader at 1.5 m gets 1.5, one at 0.3 m gets 0.5 and one at
    // 5 m gets 2. The distance divides here, so FitForReader leaves early when it is 0.
    const float forDistance = Clamp(Distance(eye, bottom) / ReadingDistance, NearestScale, FurthestScale);
    // Depth along the line of sight, not distance from the eye, because tangents times depth give
    // the view's width and height there.
    const float depth = view ? Dot(bottom - view->Position, view->Rotation * Axis::Forward) : 0.0f;
    if (!view || depth <= view->Near)
        return forDistance;
    const auto extent = [&outline](int axis) {
        const auto [low, high] = std::ranges::minmax(
            outline | std::views::transform([axis](const Vector3& corner) { return corner[axis]; }));
        // The floor keeps an empty rectangle from causing a division by zero below.
        return std::max(high - low, 1e-4f);
    };
    const float room = MostOfTheView * depth;
    // The smallest limit wins. At a depth of 2 in a view 2 tangents wide, the bubble may take 0.45
    // * 2 * 2 = 1.8, so a body 3.6 wide is held to 0.5. This limit may go below NearestScale,
    // which bounds only the scale for distance.
    return std::min(
        {forDistance, room * (view->Right - view->Left) / extent(0), room * (view->Top - view->Bottom) / extent(1)});
}

void HelpBubble::FitForReader() {
    const Ref<RealPlayer> reader = RealPlayer::Instance();
    // Leaving early keeps the place and scale of the step before; the test of growth also protects
    // the division in Outline.
    if (ReadingDistance <= 0.0f || !reader || Bubble->LocalScale().x < MeasurableGrowth)
        return;
    const Vector3 eye = reader->Rig->Head->GetTransform().Position();
    const std::optional<View> view = ReadersView();
    const std::array<Vector3, 4> outline = Outline();
    // Home is this object's own position, not Facing's, so the slide of one step does not shift
    // the start of the next.
    const Vector3 home = GetTransform().Position(), target = Loc_Target->Position();
    const Quaternion turned = Facing->Rotation();
    // Tries the bubble at a place with the scale it would have there; one corner outside the
    // margin, or not ahead of the eye, fails it. It dereferences the view, so the loop below
    // checks that there is one before calling it. The margin is a share of the height on the sides
    // too.
    const auto fits = [&](const Vector3& bottom) {
        const float scale = ScaleAt(bottom, eye, view, outline);
        const float margin = ViewMargin * (view->Top - view->Bottom);
        return std::ranges::all_of(outline, [&](const Vector3& corner) {
            const std::optional<Vector2> seen = OnView(*view, bottom + turned * (corner * scale));
            return seen && seen->x >= view->Left + margin && seen->x <= view->Right - margin &&
                   seen->y >= view->Bottom + margin && seen->y <= view->Top - margin;
        });
    };
    // Where it stands if it fits there; else the first place along its line that does; else where it stands.
    float wanted = 0.0f;
    for (int place = 0; view && place < PlacesAlongTheLine; ++place) {
        // Gives 0, 0.25, 0.5, 0.75 and 1, so the place nearest to home that fits is taken.
        const float along = static_cast<float>(place) / static_cast<float>(PlacesAlongTheLine - 1);
        if (fits(Lerp(home, target, along))) {
            wanted = along;
            break;
        }
    }
    // Closes a share of the gap that depends on the step's length, so the slide looks the same at
    // other step rates. A step of 0.02 s closes about 12% of it, and after 0.15 s about 63% is
    // done.
    slid += (wanted - slid) * (1.0f - std::exp(-Time::FixedDeltaTime() / SlideLag));
    const Vector3 bottom = Lerp(home, target, slid);
    Facing->SetPosition(bottom);
    // Measured at the place reached so far, not at the wanted one, so the size is right during the
    // slide as well.
    Facing->SetLocalScale(Vector3(ScaleAt(bottom, eye, view, outline)));
}

void HelpBubble::DrawOverOnlyInSight() {
    const Ref<RealPlayer> reader = RealPlayer::Instance();
    if (!reader)
        return;
    const Vector3 eye = reader->Rig->Head->GetTransform().Position(), bubble = Facing->Position();
    // Scenery has no body of its own; what moves, clones among them, does not hide a hint.
    thread_local std::vector<RaycastHit> hits;
    // The ray ends at Facing's position, so scenery behind the bubble does not count. It tests
    // that one point: a bubble whose edge alone is covered still draws on top.
    Physics::RaycastAll(eye, bubble - eye, Distance(eye, bubble), hits, {.Triggers = QueryTriggers::Ignore});
    const bool hidden =
        std::ranges::any_of(hits, [](const RaycastHit& hit) { return !hit.HitCollider->AttachedRigidbody(); });
    for (const Ref<Canvas>& canvas : Bubble->GetComponentsInChildren<Canvas>())
        canvas->OnTop = !hidden;
}

void HelpBubble::FixedUpdate() {
    // The share of the closing that is done; it stays 0 until Hide has set the time.
    const float closed = closeTime ? (GameHarness::FixedTime() - *closeTime) / CloseTime : 0.0f;
    if (closed >= 1.0f)
        return Destroy(GetGameObject());

    // This order matters: the ray aims at where the fitting has just put Facing, and the line's
    // anchors are read only after the bubble has moved and its layout is settled.
    FitForReader();
    DrawOverOnlyInSight();
    // The left anchor hangs on a rectangle that grows with the text.
    Layout::Flush();
    const Transform& space = Line->GetTransform();
    const Ref<Transform> anchor = lineStart == LineStartPosition::Left ? Loc_BubbleLeft : Loc_BubbleBottom;
    const Vector3 start = space.InverseTransformPoint(anchor->Position());
    Line->SetPosition(0, start);
    // While closing, the far end runs back to the bubble: 0.25 s after Hide it is halfway, and it
    // meets the start as the bubble is destroyed.
    Line->SetPosition(1, Lerp(space.InverseTransformPoint(Loc_Target->Position()), start, closed));
}

}
