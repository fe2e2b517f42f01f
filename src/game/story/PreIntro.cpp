/*
 * Runs the opening of a new game. PreIntroFlow puts the tools away, tells the scene and then lets
 * the crossing's timeline play on; that timeline's markers reach PreIntroTimeline, which moves the
 * player and the model world by one shared offset, clears the crossing away and gives the controls
 * back. Both ask the tutorial mark and the skip setting first, so either can cut the opening
 * short. LineTrailerRenderer stands apart and only draws a trail.
 */
#include "game/story/PreIntro.h"

#include "core/assistants/CloneLengthControl.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/player/RealPlayer.h"
#include "core/travel/TeleportTool.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "game/dialogue/DialogueManager.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/menus/PauseMenu.h"
#include "game/plants/Inventory.h"
#include "game/story/Tutorial.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {
VESSEN_REGISTER(PreIntroFlow);
VESSEN_REGISTER(PreIntroTimeline);
VESSEN_REGISTER(LineTrailerRenderer);

namespace {

/// The teleport tool and the pause menu's face button back, and the hands shown.
void HandOverControl() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    player->SetHandsVisible(true);
    player->GetComponent<TeleportTool>()->SetEnabled(true);
    if (const Ref<PauseMenu> menu = PauseMenu::Instance())
        menu->EnableFaceButtonActivation(true);
}

}

void PreIntroFlow::Describe(TypeInfo<PreIntroFlow>& type) {
    type.Extends<Flow>()
        .Field("PreIntroScene", &PreIntroFlow::PreIntroScene)
        .Field("PreIntroEnvironment", &PreIntroFlow::PreIntroEnvironment)
        .Field("CrossingTimeline", &PreIntroFlow::CrossingTimeline);
}

void PreIntroFlow::Awake() {
    // Stored ahead of Flow::Awake, so that whatever the base starts from there already finds the
    // opening done.
    if (!VessenCoreSettings::Get().PlayFromBeginningOfGame)
        MarkTutorialComplete();
    Flow::Awake();
}

void PreIntroFlow::Restore(SaveState& state) {
    Flow::Restore(state);
    if (IsTutorialComplete() && PreIntroEnvironment)
        Destroy(PreIntroEnvironment->GetGameObject());
}

Routine PreIntroFlow::FlowScript() {
    if (IsTutorialComplete())
        co_return;
    const Ref<RealPlayer> player = RealPlayer::Instance();
    // Neither the skip path nor the timeline's hand-over undoes these: the bag, the clone length
    // control and the gloves stay away after the opening. HandOverControl returns only the
    // teleport tool, the face button and the hands.
    Inventory::Instance().SetEnabled(false);
    player->GetComponent<CloneLengthControl>()->SetEnabled(false);
    player->GetComponent<TeleportTool>()->SetEnabled(false);
    player->SetCloningGlovesOn(false);
    if (const Ref<PauseMenu> menu = PauseMenu::Instance())
        menu->EnableFaceButtonActivation(false);
    if (VessenCoreSettings::Get().SkipPreIntro) {
        HandOverControl();
        co_return;
    }
    // Hidden until the "player_has_control" marker reaches PreIntroTimeline, which calls
    // HandOverControl.
    player->SetHandsVisible(false);
    co_await WaitUtils::WaitForSecondsFixed(SecondsBeforeScene);
    co_await DialogueManager::Instance()->PlayScene(PreIntroScene);
    // A scene read as text, or a voice longer than the timeline allows for, would otherwise have the swap come in
    // the middle of it.
    co_await WaitUtils::WaitUntilFixed([this] { return CrossingTimeline->State() != PlayState::Playing; });
    // Resumes from the pause marker. If the scene ended early, the wait above has held until the
    // timeline got there; if it ran long, the timeline is already paused and the wait ends at
    // once.
    CrossingTimeline->Play();
}

void PreIntroTimeline::Describe(TypeInfo<PreIntroTimeline>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("PreIntroRoot", &PreIntroTimeline::PreIntroRoot)
        .Field("Loc_StartPlayer", &PreIntroTimeline::Loc_StartPlayer)
        .Field("Loc_FinalPlayer", &PreIntroTimeline::Loc_FinalPlayer)
        .Field("Loc_BalconyObjectVisibilityCheckPoints", &PreIntroTimeline::Loc_BalconyObjectVisibilityCheckPoints)
        .Field("PreIntroEnvironment", &PreIntroTimeline::PreIntroEnvironment)
        .Field("PreIntroBalconyObjectFader", &PreIntroTimeline::PreIntroBalconyObjectFader)
        .Field("ParticlesToMove", &PreIntroTimeline::ParticlesToMove)
        .Field("TrailsToMove", &PreIntroTimeline::TrailsToMove)
        .Field("LinesToMove", &PreIntroTimeline::LinesToMove)
        .Method("Swap", &PreIntroTimeline::Swap)
        .ExecuteAfter<VessenLightingManager>();
}

void PreIntroTimeline::Restore(SaveState& state) {
    CoroutineBehaviour::Restore(state);
    const Ref<RealPlayer> player = RealPlayer::Instance();
    playerCamera = player->GetComponentInChildren<Camera>(Inactive::Include);
    // Has to be read before the intro's short clip distance is set below, and before Swap, which
    // writes this value back to the camera.
    if (playerCamera)
        savedFarClip = playerCamera->FarClip;

    GameObject& root = GetTransform().Root().GetGameObject();
    if (IsTutorialComplete()) {
        root.SetActive(false);
    } else if (VessenCoreSettings::Get().SkipPreIntro) {
        root.SetActive(false);
        // Skipping still needs the move: it puts the player at the hub's point without the
        // timeline. inSwapRegion stays false here, so FixedUpdate leaves the balcony fader alone.
        Swap();
    } else {
        VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::PostGameplay,
                                              [] { VessenLightingManager::SetTimeOfDay(TimeOfDay::Night); },
                                              {.RunOnce = true});
        if (playerCamera)
            playerCamera->FarClip = IntroFarClip;
        player->GetComponent<TeleportTool>()->TeleportImmediately(
            {.Position = Loc_StartPlayer->Position(), .Normal = Loc_StartPlayer->Forward(), .Orientation = 0.0f});
    }
}

void PreIntroTimeline::Swap() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    Transform& rig = player->Rig->GetTransform();
    const Vector3 head = player->Rig->Head->GetTransform().Position();
    hasSwapped = true;
    // Head for x and z, rig for the height: the player may stand away from the rig's centre, but
    // the floor, not the eyes, must land on the target.
    playerPositionBeforeSwap = {head.x, rig.Position().y, head.z};

    // With the rig at (1, 0, 1), the head at (1.2, 1.7, 1.1) and the target at (10, 5, 10), the
    // offset is (8.8, 5, 8.9). The rig goes to (9.8, 5, 9.9) and the head to (10, 6.7, 10), right
    // above the target.
    const Vector3 offset = Loc_FinalPlayer->Position() - playerPositionBeforeSwap;
    rig.SetPosition(rig.Position() + offset);
    // The same offset as the rig, so the model world keeps its place relative to the player's eyes
    // through the jump.
    if (PreIntroEnvironment)
        PreIntroEnvironment->SetPosition(PreIntroEnvironment->Position() + offset);
    if (playerCamera)
        playerCamera->FarClip = savedFarClip;

    // Effects that are drawn in the world stay where they were; these keep up with the model world instead.
    for (const Ref<ParticleSystem>& particles : ParticlesToMove)
        if (particles)
            particles->Shift(offset);
    for (const Ref<TrailRenderer>& trail : TrailsToMove)
        if (trail)
            trail->Shift(offset);
    for (const Ref<LineRenderer>& line : LinesToMove)
        if (line)
            line->Shift(offset);

    // The rig was moved directly, not through the tool, so listeners to teleports are told here,
    // with no teleport data to give them.
    player->GetComponent<TeleportTool>()->TeleportExecuted.Emit(std::nullopt);
}

void PreIntroTimeline::OnNotify(PlayableDirector&, const Marker& marker) {
    const auto* text = marker.As<StringMarker>();
    if (!text)
        return;
    if (text->Data == "swap") {
        // Opens FixedUpdate's check for removing the balcony fader; nothing here closes it again.
        inSwapRegion = true;
        Swap();
    } else if (text->Data == "finish") {
        Destroy(PreIntroRoot);
    } else if (text->Data == "player_has_control") {
        HandOverControl();
    }
}

void PreIntroTimeline::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    if (!inSwapRegion || !PreIntroBalconyObjectFader || !playerCamera)
        return;
    // The fader goes only while the view points above the horizon and no check point is in the
    // frustum, so that it does not vanish before the player's eyes.
    const bool looksUp = playerCamera->GetTransform().Forward().y > 0.0f;
    if (looksUp && !AnyCheckPointInView())
        Destroy(PreIntroBalconyObjectFader->GetGameObject());
}

bool PreIntroTimeline::AnyCheckPointInView() const {
    // Uses playerCamera unchecked; FixedUpdate has tested it before calling. Unset points are
    // passed over, and with an empty list looking up is enough.
    return std::ranges::any_of(Loc_BalconyObjectVisibilityCheckPoints, [this](const Ref<Transform>& point) {
        return point && AmbitUtils::PointInFrustum(*playerCamera, point->Position());
    });
}

void LineTrailerRenderer::Describe(TypeInfo<LineTrailerRenderer>& type) {
    type.Field("MaxPoints", &LineTrailerRenderer::MaxPoints)
        .Field("DistanceBetweenPoints", &LineTrailerRenderer::DistanceBetweenPoints);
}

void LineTrailerRenderer::Awake() {
    line = GetComponent<LineRenderer>();
    line->SetPositionCount(0);
}

void LineTrailerRenderer::FixedUpdate() {
    if (!line)
        return;
    const Vector3 here = GetTransform().Position();
    const std::span<const Vector3> old = line->Positions();
    // Measured from the newest point, not from the last step, so slow movement adds up until it
    // reaches the distance. An empty line takes its first point at once.
    if (!old.empty() && Distance(here, old.front()) < DistanceBetweenPoints)
        return;
    const auto most = static_cast<size_t>(std::max(MaxPoints, 0));
    // The newest point goes in front, so cutting the tail drops the oldest: with MaxPoints 20, a
    // 21st point pushes out the last. A MaxPoints of zero or less leaves the line empty.
    std::vector<Vector3> points{here};
    points.insert(points.end(), old.begin(), old.end());
    points.resize(std::min(points.size(), most));
    line->SetPositions(points);
}

}
