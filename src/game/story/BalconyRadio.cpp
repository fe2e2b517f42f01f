/*
 * Runs a queue of story scenes behind one button. SetNextScene appends a scene and rings, OnPress
 * starts the first in line, and PlayScene skips both the line and the press. All playing goes
 * through the PlayNextScene coroutine, which saves, plays the front scene, takes it off the queue,
 * and rings again if more are left. The playingScene flag keeps presses and new scenes from
 * disturbing one that is running, and night scenes are wrapped in two calls to Night.
 */
#include "game/story/BalconyRadio.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/SessionDiagnostics.h"
#include "core/hud/GlobalFade.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "core/travel/TeleportTool.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Renderer.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "kappel/controls/Buttons.h"

namespace vessen::inline game {
namespace {

constexpr PropertyId Emission("_Emission");
constexpr float NearLight = 3.0f;  ///< m, along the floor

std::string_view Yes(bool value) {
    return value ? "True" : "False";
}

void EnableTeleport(bool enabled) {
    if (const Ref<TeleportTool> teleport = TeleportTool::Instance())
        teleport->DisableTeleport = !enabled;
}

}

VESSEN_REGISTER(BalconyRadio);

void BalconyRadio::RadioScene::Describe(TypeInfo<RadioScene>& type) {
    type.Field("Scene", &RadioScene::Scene).Field("NightTime", &RadioScene::NightTime);
}

void BalconyRadio::Describe(TypeInfo<BalconyRadio>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("Button", &BalconyRadio::Button)
        .Field("ButtonRenderer", &BalconyRadio::ButtonRenderer)
        .Field("PlayerNighttimeSpawnLocation", &BalconyRadio::PlayerNighttimeSpawnLocation)
        .Field("RedLight", &BalconyRadio::RedLight)
        .Field("RedLightObject", &BalconyRadio::RedLightObject)
        .Field("Rotation", &BalconyRadio::Rotation);
}

Ref<BalconyRadio> BalconyRadio::Instance() {
    return Ref<BalconyRadio>(&FindSingle<BalconyRadio>());
}

const Signal<Ref<KVRHand>>& BalconyRadio::ButtonPress() const {
    return Button->OnPress;
}

void BalconyRadio::Awake() {
    CoroutineBehaviour::Awake();
    Button->OnPress.Subscribe(this, [this](const Ref<KVRHand>&) { OnPress(); });
    // Made once and reused for every ring; SetRedLight starts and stops it, and OnDestroy releases
    // it.
    ringSound = FmodAudio::CreateEvent(FmodEvents::Misc_BalconyRadio_CallIncoming, this, GetTransform().Position());
}

void BalconyRadio::OnPress() {
    if (playingScene)
        return;
    SetRadioButton(true);
    // With nothing queued, the button still goes down and comes up again a second later. The
    // callback holds a reference and tests it, as the radio may be gone by then.
    if (scenesToPlay.empty()) {
        Tweens::DelayedCall(1.0f, [radio = Ref<BalconyRadio>(this)] {
            if (radio)
                radio->SetRadioButton(false);
        });
        return;
    }
    RunCoroutine(PlayNextScene());
    SetRedLight(false);
}

void BalconyRadio::SetRadioButton(bool on) {
    // This only sets the spring's target; FixedUpdate turns the button towards it step by step.
    Rotation.TargetValue = on ? -80.0f : 0.0f;
    FmodAudio::PlayOneShot(on ? FmodEvents::Misc_BalconyRadio_RadioSwitchOn
                              : FmodEvents::Misc_BalconyRadio_RadioSwitchOff,
                           Button->GetTransform().Position());
}

// The light, the ringing sound and the button's glow are switched together here, so they agree on
// whether a call is waiting.
void BalconyRadio::SetRedLight(bool on) {
    if (on) {
        RedLight->Play();
        ringSound.Start();
    } else {
        RedLight->Stop();
        ringSound.Stop(StopMode::Immediate);
    }
    ButtonRenderer->Properties().SetColor(Emission, on ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(0.0f, 0.0f, 0.0f, 1.0f));
    ButtonRenderer->SetPropertyBlock(&ButtonRenderer->Properties());
}

void BalconyRadio::SetNextScene(RadioScene scene) {
    Log::Info("(BalconyRadio) Setting next scene to: [{}] at nighttime: [{}]", scene.Scene->Identifier,
              Yes(scene.NightTime));
    // The scene is moved from here, so the log line above has to come first.
    scenesToPlay.push_back(std::move(scene));
    // During a scene the new one just waits in the queue; PlayNextScene rings for it at the end.
    if (playingScene)
        return;
    SetRedLight(true);
    if (const Ref<DialogueManager> dialogue = DialogueManager::Instance(); !dialogue->IsNotPlayingScene())
        dialogue->CancelScene();
}

void BalconyRadio::PlayScene(RadioScene scene) {
    // PlayNextScene takes the front of the queue, so the scene must go there. With A and B
    // waiting, playing C makes the queue C, A, B, and A is next again afterwards.
    scenesToPlay.insert(scenesToPlay.begin(), std::move(scene));
    RunCoroutine(PlayNextScene());
}

Routine BalconyRadio::PlayNextScene() {
    playingScene = true;
    // A copy, because scenes may be queued during the waits below, and a growing vector would
    // leave a reference dangling.
    const RadioScene scene = scenesToPlay.front();
    const Ref<DialogueManager> dialogue = DialogueManager::Instance();
    if (!dialogue->IsNotPlayingScene())
        dialogue->CancelScene();
    // The scene is still in the queue at this point and leaves it only after it has played, so a
    // save taken now holds it and a load rings for it again.
    co_await SaveManager::Instance()->RequestAndWaitForSave();
    // At 1 the layer leaves the screen clear; Night takes it down to 0 for black and back up. A
    // day scene adds the layer too but never moves it.
    fade = GlobalFade::FadeToBlack().AddOverrideLayer(1.0f, 0);
    Log::Info("(BalconyRadio) Playing scene: [{}] at nighttime: [{}]", scene.Scene->Identifier, Yes(scene.NightTime));
    if (scene.NightTime)
        co_await Night(true);

    SessionDiagnostics::SendGameEvent("balcony_start", scene.Scene->Identifier);
    co_await dialogue->PlayScene(
        scene.Scene, {.DuckingSnapshotEvent =
                          scene.NightTime ? std::optional(FmodEvents::Snapshot_DialoguePlaying__Night) : std::nullopt});
    SessionDiagnostics::SendGameEvent("balcony_finish", scene.Scene->Identifier);
    SetRadioButton(false);
    if (scene.NightTime)
        co_await Night(false);

    // The exchange empties the member, so OnDestroy does not remove the same layer a second time.
    GlobalFade::FadeToBlack().RemoveOverrideLayer(std::exchange(fade, {}));
    // Looked up by value, since the queue may have changed during the scene and its front may now
    // be another one. Only the first match goes, so a scene queued twice is played twice.
    if (const auto played = std::ranges::find(scenesToPlay, scene); played != scenesToPlay.end())
        scenesToPlay.erase(played);
    // Cleared before the signal, so that a listener which queues another scene makes the radio
    // ring instead of being taken for a call during a scene.
    playingScene = false;
    OnSceneFinish.Emit(scene);
    if (!scenesToPlay.empty())
        SetRedLight(true);
}

/// Into the night, with the player set at the night's place, or back to day where they stand. Nothing is saved from
/// the first fade until day has come back.
Routine BalconyRadio::Night(bool falling) {
    // Teleporting is off only from the start of the fade out to the end of the fade in; the player
    // has it back during the scene itself.
    EnableTeleport(false);
    if (falling)
        SaveManager::Instance()->SetNoSaving(true);
    // The time of day and the player's place change while the screen is black. Each call takes
    // about 12 seconds: 5 to darken, 2 in the dark and 5 to clear.
    co_await GlobalFade::AnimateTo(0.0f, FadeToBlackDuration, fade);
    co_await WaitUtils::WaitForSecondsFixed(2.0f);
    if (falling) {
        VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
        const Vector3 forward = PlayerNighttimeSpawnLocation->Forward();
        TeleportTool::Instance()->TeleportImmediately(
            {.Position = PlayerNighttimeSpawnLocation->Position(), .Orientation = TeleportDestination::YawOf(forward)});
    } else {
        SaveManager::Instance()->SetNoSaving(false);
        VessenLightingManager::SetTimeOfDay(TimeOfDay::Day);
    }
    co_await GlobalFade::AnimateTo(1.0f, FadeToBlackDuration, fade);
    EnableTeleport(true);
}

void BalconyRadio::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    // There may be no player yet, and once the light object has been switched off the test is
    // skipped.
    if (const Ref<RealPlayer> player = RealPlayer::Instance();
        player && RedLightObject && RedLightObject->IsActiveSelf()) {
        Vector3 apart = player->Rig->Head->GetTransform().Position() - RedLightObject->GetTransform().Position();
        // Height does not count. A head that is 2 m off in x, 2 m in z and 1.5 m up is 2.83 m away
        // along the floor and puts the light out, though the straight distance is 3.2 m.
        apart.y = 0.0f;
        if (Length(apart) < NearLight)
            RedLightObject->SetActive(false);
    }
    Rotation.Step(Time::FixedDeltaTime());
    ButtonRenderer->GetTransform().SetLocalRotation(Euler(0.0f, 0.0f, Rotation.CurrentValue));
}

void BalconyRadio::Save(SaveState& state) {
    CoroutineBehaviour::Save(state);
    // The queue is saved but not whether a scene is playing, so a scene interrupted by a load
    // starts over from its beginning.
    state.Put(ScenesToPlaySaveKey, scenesToPlay);
}

void BalconyRadio::Restore(SaveState& state) {
    CoroutineBehaviour::Restore(state);
    state.GetInto(ScenesToPlaySaveKey, scenesToPlay);
    // Ringing is not saved either; it follows from a queue that is not empty.
    if (!scenesToPlay.empty())
        SetRedLight(true);
}

void BalconyRadio::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    // A scene cut short by the radio's end must not leave the screen dark.
    if (fade)
        GlobalFade::FadeToBlack().RemoveOverrideLayer(std::exchange(fade, {}));
    // The handle is valid only once Awake has created the sound, so a radio destroyed before that
    // has nothing to stop.
    if (ringSound.IsValid()) {
        ringSound.Stop(StopMode::AllowFadeOut);
        ringSound.Release();
    }
}

}
