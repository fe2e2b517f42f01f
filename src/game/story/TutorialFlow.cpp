/*
 * Plays the opening night as one coroutine and later brings the day. FlowScript sets the night up,
 * leads the player to the balcony doors, skips a lesson whose action has already been done, and
 * shuts the doors behind them. OpenWindowsTimeline then answers two timeline markers: the first
 * undoes the night, the second marks the tutorial complete and turns saving back on. The two
 * halves meet in shared state: the fog and window shader globals, the hub's scene references, the
 * SaveManager's no-saving switch and the completion mark, with which FlowScript ends before it
 * touches anything.
 */
#include "game/story/TutorialFlow.h"

#include "core/assistants/Assistant.h"
#include "core/assistants/AssistantVisuals.h"
#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEventEmitter.h"
#include "core/audio/FmodEvents.h"
#include "core/hud/HelpBubble.h"
#include "core/player/EnableControlsInfo.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "core/travel/TeleportTool.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderWorld.h"
#include "engine/system/Log.h"
#include "game/clock/ClockArm.h"
#include "game/dialogue/AudioLog.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/TollBooth.h"
#include "game/level_select/LevelToken.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/plants/CollectibleHintEffect.h"
#include "game/platforms/MainSceneObjectReferences.h"
#include "game/props/BalconyDoor.h"
#include "game/story/BalconyRadio.h"
#include "game/story/Tutorial.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

VESSEN_REGISTER(TutorialFlow);
VESSEN_REGISTER(OpenWindowsTimeline);
VESSEN_REGISTER(BalconyTeleportBlocker);

namespace {

constexpr Color NightFog{0.0f, 0.0f, 0.05f, 1.0f};

MainSceneObjectReferences& Hub() {
    return *MainSceneObjectReferences::Instance();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component)
        component->GetGameObject().SetActive(active);
}

/// The fog that shows: the global one when something has set it, else that of the sky in use.
Color VisibleFogColor() {
    if (ShaderGlobals().Find(TutorialFlow::FogColorProperty))
        return ShaderGlobals().GetColor(TutorialFlow::FogColorProperty);
    const auto& skies = Service<RenderWorld>().Environments;
    if (!skies.empty() && skies.back()->Sky)
        return skies.back()->Sky->Properties.GetColor(TutorialFlow::FogColorProperty);
    return {};
}

Ref<EnableControlsInfo> ControlsOf(const Ref<PlayerHand>& hand) {
    return hand ? hand->GetComponentInChildren<EnableControlsInfo>(Inactive::Include) : nullptr;
}

PlayerRig& Rig() {
    return *RealPlayer::Instance()->Rig;
}

// A hand counts only with a RealPlayer above it in the hierarchy, so an item held by some other
// hand does not pass for the player's grab.
bool HeldByThePlayer(const KVRInteractable& item) {
    return std::ranges::any_of(
        item.AttachedHands, [](const Ref<KVRHand>& hand) { return hand && hand->GetComponentInParent<RealPlayer>(); });
}

}

void TutorialFlow::Describe(TypeInfo<TutorialFlow>& type) {
    type.Extends<Flow>()
        .Field("DoorEntryCollider", &TutorialFlow::DoorEntryCollider)
        .Field("ArrivalScene", &TutorialFlow::ArrivalScene)
        .Field("PushThumbstickToWalkHelpBubble", &TutorialFlow::PushThumbstickToWalkHelpBubble)
        .Field("TutorialAmbience", &TutorialFlow::TutorialAmbience)
        .Field("InteriorTeleportBlocker", &TutorialFlow::InteriorTeleportBlocker)
        .Field("GrabHelpBubble_Door", &TutorialFlow::GrabHelpBubble_Door)
        .Field("SavedFogColor", &TutorialFlow::SavedFogColor);
}

Ref<TutorialFlow> TutorialFlow::Instance() {
    const Ref<TutorialFlow> found = FindCached<TutorialFlow>(Inactive::Include);
    if (!found)
        throw Error("(TutorialFlow) There is no tutorial flow in the loaded scenes.");
    return found;
}

// An unset fog global reads as white here, which differs from NightFog, so nothing is given back.
// Once ChangeTime has put another colour in place, that one is left alone too.
void TutorialFlow::OnDestroy() {
    if (TutorialAmbience)
        TutorialAmbience->Stop();
    // The globals outlast the hub: a night left unfinished is not to darken the menu or the next game.
    if (ShaderGlobals().GetColor(FogColorProperty, Color::White) == NightFog)
        GiveBackTheFog();
    Flow::OnDestroy();
}

// Removing the global lets the sky's own fog through again, also for a sky set later; writing the
// saved colour instead would pin it. Before SetUpTheNight has run, fogWasTheSkys is true and the
// global is simply removed.
void TutorialFlow::GiveBackTheFog() const {
    if (fogWasTheSkys)
        ShaderGlobals().Remove(FogColorProperty);
    else
        ShaderGlobals().SetColor(FogColorProperty, SavedFogColor);
}

std::vector<Ref<BalconyDoor>> TutorialFlow::Doors() const {
    return FindObjectsOfType<BalconyDoor>(Inactive::Include);
}

Ref<BalconyDoor> TutorialFlow::FirstDoor() const {
    const std::vector<Ref<BalconyDoor>>& doors = Hub().BalconyDoors;
    if (doors.empty() || !doors.front())
        throw Error("(TutorialFlow) The hub names no balcony door.");
    return doors.front();
}

Routine TutorialFlow::FlowScript() {
    if (IsTutorialComplete())
        co_return;
    SetUpTheNight();

    // Listening begins before the player has neared the door, so that an early grab counts and
    // GrabLesson can skip itself. Only the first two doors of the hub's list are watched; std::min
    // keeps a shorter list in bounds.
    doorGrabbed = ListenForAsync([] {
        const std::vector<Ref<BalconyDoor>>& doors = Hub().BalconyDoors;
        for (size_t i = 0; i < std::min<size_t>(doors.size(), 2); ++i)
            if (const Ref<BalconyDoor>& door = doors[i]) {
                const Ref<KVRInteractableItem> item = door->GetComponent<KVRInteractableItem>();
                if (item && HeldByThePlayer(*item))
                    return true;
            }
        return false;
    });

    const Vector3 door = FirstDoor()->Loc_ClosedAnchor->Position();
    co_await WaitUntilPlayerCloseTo(door, 10.0f);
    co_await WaitUntil([] {
        const Ref<TeleportTool> tool = TeleportTool::Instance();
        return tool && tool->IsActiveAndEnabled();
    });

    // Subscribed ahead of the waits of 2 and 3 seconds, so a teleport in those 5 seconds already
    // sets the flag and TeleportLesson has nothing to teach. The wait above sees to it that the
    // tool exists by now.
    teleports = TeleportTool::Instance()->TeleportExecuted.Subscribe([this] { teleported = true; });
    co_await WaitUtils::WaitForSecondsFixed(2.0f);
    BalconyRadio::Instance()->SetNextScene({ArrivalScene, false});
    co_await WaitUtils::WaitForSecondsFixed(3.0f);
    co_await TeleportLesson();

    Log::Info("(TutorialFlow) Waiting until player is close to door.");
    co_await WaitUntilPlayerCloseTo(door, 1.3f);
    co_await GrabLesson();

    SetActive(InteriorTeleportBlocker, false);
    Log::Info("(TutorialFlow) Waiting for player to enter space.");
    // An arc from the doorway may land further in than the trigger reaches, and so never touch it; the hub lies on
    // its -Z side.
    const auto entered = std::make_shared<bool>(false);
    // The flag only goes from false to true, so a head that enters and leaves again between two
    // checks still counts. The subscription ends with this coroutine's frame.
    const ScopedSubscription entry =
        TriggerStreams::Of(*DoorEntryCollider).OnEnter.Subscribe([entered](const Ref<Collider>& other) {
            *entered |= other && EnterNursery(*other);
        });
    // The trigger's face on the hub's side: with a minimum z of 4.0, a head at z 3.9 is through
    // even if it never touched the trigger. Read once here, because ShutTheDoors destroys the
    // collider.
    const float beyond = DoorEntryCollider->WorldBounds().Min().z;
    co_await WaitUtils::WaitUntilFixed(
        [entered, beyond] { return *entered || Rig().Head->GetTransform().Position().z < beyond; });
    ShutTheDoors();
}

void TutorialFlow::SetUpTheNight() {
    SaveManager::Instance()->SetNoSaving(true);
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
    // Both reads must come before the SetColor below. After it the global would be found set, and
    // NightFog itself would be kept as the colour to give back.
    fogWasTheSkys = !ShaderGlobals().Find(FogColorProperty);
    SavedFogColor = VisibleFogColor();
    ShaderGlobals().SetColor(FogColorProperty, NightFog);
    ShaderGlobals().SetFloat(CloseWindowsProperty, 1.0f);
    for (const Ref<BalconyDoor>& door : Doors())
        door->SetOpened(false);

    MainSceneObjectReferences& hub = Hub();
    // The blocker in the balcony doorway waits for ShutTheDoors; until a door is grabbed the
    // interior one does the work. The tollbooth, both tokens and the audio log's hint return in
    // OpenWindowsTimeline::ChangeTime.
    SetActive(hub.BalconyTeleportBlocker, false);
    SetActive(InteriorTeleportBlocker, true);
    SetActive(hub.BalconyDoorTollbooth, false);
    SetActive(hub.GardenToken, false);
    SetActive(hub.FrogBeastToken, false);
    if (hub.NookAudiolog && hub.NookAudiolog->Hint)
        hub.NookAudiolog->Hint->Stop();
}

Routine TutorialFlow::TeleportLesson() {
    if (teleported) {
        Log::Info("(TutorialFlow) Skipping teleport tutorial. Already teleported.");
        co_return;
    }
    Log::Info("(TutorialFlow) Running teleport tutorial.");
    // Kept for the whole lesson, so the highlight goes off on the controls it was lit on, even if
    // the main hand changes meanwhile. Without controls the lesson shows nothing and still waits
    // for the teleport.
    const Ref<EnableControlsInfo> controls = ControlsOf(Rig().MainHand());
    Ref<HelpBubble> bubble;
    if (controls) {
        controls->SetControlHighlight(ControllerRegion::Thumbstick, true);
        bubble = controls->ShowButtonHelpBubble(ControllerRegion::Thumbstick, PushThumbstickToWalkHelpBubble);
    }
    co_await WaitUntil([this] { return teleported; });
    if (controls)
        controls->SetControlHighlight(ControllerRegion::Thumbstick, false);
    if (bubble)
        bubble->Hide();
}

Routine TutorialFlow::GrabLesson() {
    if (doorGrabbed->IsComplete()) {
        Log::Info("(TutorialFlow) Skipping door grabbing tutorial. Already grabbed.");
        co_return;
    }
    Log::Info("(TutorialFlow) Running door grabbing tutorial.");
    SetActive(GrabHelpBubble_Door, true);
    const std::array hands{ControlsOf(Rig().LeftHand), ControlsOf(Rig().RightHand)};
    for (const Ref<EnableControlsInfo>& controls : hands)
        if (controls)
            controls->SetControlHighlight(ControllerRegion::GripButton, true);
    co_await WaitUntil(doorGrabbed);
    if (GrabHelpBubble_Door)
        GrabHelpBubble_Door->Hide();
    for (const Ref<EnableControlsInfo>& controls : hands)
        if (controls)
            controls->SetControlHighlight(ControllerRegion::GripButton, false);
}

void TutorialFlow::ShutTheDoors() {
    if (TutorialAmbience)
        TutorialAmbience->Play();
    DestroyImmediate(DoorEntryCollider);
    for (const Ref<BalconyDoor>& door : Doors()) {
        door->SetOpened(false);
        door->SetLocked(true);
    }
    // Comes after the doors are closed, since BalconyTeleportBlocker switches itself off on a
    // fixed step that finds one of its doors open.
    SetActive(Hub().BalconyTeleportBlocker, true);
    FmodAudio::PlayOneShot(FmodEvents::Platforms_Tutorial_DoorSlams, FirstDoor()->GetTransform().Position());
    Log::Info("(TutorialFlow) Finished tutorial flow.");
}

void OpenWindowsTimeline::Describe(TypeInfo<OpenWindowsTimeline>& type) {
    type.Extends<SavableBehaviour>()
        .Field("BigWindowWire", &OpenWindowsTimeline::BigWindowWire)
        .Field("TeleportBlockers", &OpenWindowsTimeline::TeleportBlockers);
}

void OpenWindowsTimeline::OnNotify(PlayableDirector&, const Marker& marker) {
    const auto* text = marker.As<StringMarker>();
    // The end of the tutorial comes once; a second playback, or one after it, changes nothing.
    if (!text || IsTutorialComplete())
        return;
    // Each flag is set only by its own marker, because && tests the text first; a second
    // "change_time" finds changedTime true and falls through both branches. "change_time" has to
    // come before "finished" in the timeline, since the completion mark set by Finish turns later
    // markers away above.
    if (text->Data == "change_time" && !std::exchange(changedTime, true))
        ChangeTime();
    else if (text->Data == "finished" && !std::exchange(finished, true))
        Finish();
}

void OpenWindowsTimeline::ChangeTime() {
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Day);
    // Not Instance(), which throws: without a TutorialFlow no earlier colour is known, and
    // removing the global leaves the fog to the sky.
    if (const Ref<TutorialFlow> tutorial = FindCached<TutorialFlow>(Inactive::Include))
        tutorial->GiveBackTheFog();
    else
        ShaderGlobals().Remove(TutorialFlow::FogColorProperty);

    MainSceneObjectReferences& hub = Hub();
    if (hub.GardenToken)
        SetActive(hub.GardenToken, true);
    else
        Log::Error("Couldn't find GardenToken");
    if (hub.FrogBeastToken)
        SetActive(hub.FrogBeastToken, true);
    else
        Log::Error("Couldn't find FrogBeastToken");
    if (hub.NookAudiolog && hub.NookAudiolog->Hint)
        hub.NookAudiolog->Hint->Play();
    if (hub.BalconyDoorTollbooth)
        SetActive(hub.BalconyDoorTollbooth, true);
    else
        Log::Error("Couldn't find BaloncyDoorTollbooth");
    SetActive(BigWindowWire, false);
    for (const Ref<ClockArm>& arm : FindObjectsOfType<ClockArm>())
        arm->DisableEmission();
}

void OpenWindowsTimeline::Finish() {
    // The completion mark comes first, and saving is allowed before the save is asked for, so that
    // the save can hold a finished tutorial. The blockers need no saving, since Restore works them
    // out from the mark.
    MarkTutorialComplete();
    const Ref<SaveManager> saves = SaveManager::Instance();
    saves->SetNoSaving(false);
    saves->RequestSave();
    for (const Ref<GameObject>& blocker : TeleportBlockers)
        SetActive(blocker, false);
    SetActive(Hub().LevelSelectTeleportShortcut, true);
    PlaceDeleteIndicatorsOnClones();
}

void OpenWindowsTimeline::PlaceDeleteIndicatorsOnClones() {
    for (const Ref<Assistant>& clone : Assistant::AllAssistants()) {
        if (!clone || !clone->Data().Recording || clone->Data().Recording->IsAuthored)
            continue;
        if (const Ref<AssistantVisuals> visuals = clone->GetComponent<AssistantVisuals>())
            visuals->ShowDeleteHint();
    }
}

void OpenWindowsTimeline::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    // Wire, blockers and shortcut follow from the completion mark alone. While it is unset only
    // the shortcut is switched off here; Finish switches it on.
    if (IsTutorialComplete()) {
        SetActive(BigWindowWire, false);
        for (const Ref<GameObject>& blocker : TeleportBlockers)
            SetActive(blocker, false);
    } else {
        SetActive(Hub().LevelSelectTeleportShortcut, false);
    }
}

// Shader globals outlive the scene, so the closed windows set in SetUpTheNight would otherwise
// carry over into whatever loads next.
void OpenWindowsTimeline::OnDestroy() {
    ShaderGlobals().SetFloat(TutorialFlow::CloseWindowsProperty, 0.0f);
    SavableBehaviour::OnDestroy();
}

void BalconyTeleportBlocker::Describe(TypeInfo<BalconyTeleportBlocker>& type) {
    type.Field("Doors", &BalconyTeleportBlocker::Doors);
}

// Without any doors the blocker goes at once, as nothing could ever open the way. A null entry
// counts as shut, so a list of nothing but nulls keeps it up.
void BalconyTeleportBlocker::FixedUpdate() {
    if (Doors.empty() ||
        std::ranges::any_of(Doors, [](const Ref<BalconyDoor>& door) { return door && door->IsOpen(); }))
        GetGameObject().SetActive(false);
}

}
