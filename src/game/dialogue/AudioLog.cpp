/*
 * Plays a recorder's scene through the DialogueManager at the touch of a button. OnPress goes by
 * buttonDown: when it is up, Play starts, and when it is down, the scene is paused if it is this
 * recorder's that is playing. A pause only notes the time and cancels the scene; Play, which is
 * still waiting on the manager, then ends just as it would at the scene's own end, and lets the
 * button up. The next Play takes the noted time as its start. FixedUpdate turns buttonDown into
 * the button's tilt through a spring.
 */
#include "game/dialogue/AudioLog.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/coroutines/WaitUtils.h"
#include "core/harness/SessionDiagnostics.h"
#include "core/hud/HelpBubble.h"
#include "engine/system/Log.h"
#include "engine/system/Time.h"
#include "game/dialogue/DialogueManager.h"
#include "game/plants/CollectibleHintEffect.h"
#include "kappel/controls/Buttons.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {

VESSEN_REGISTER(AudioLog);
VESSEN_REGISTER(AudioLogSceneSynchronizer);

void AudioLogSceneSynchronizer::Describe(TypeInfo<AudioLogSceneSynchronizer>& type) {
    type.Field("Scene1", &AudioLogSceneSynchronizer::Scene1).Field("Scene2", &AudioLogSceneSynchronizer::Scene2);
}

// The first recorder to ask is remembered and gets Scene1, the other gets Scene2, and both get the
// same answer when they ask again. If B is touched before A, B tells Scene1 and A tells Scene2.
Ref<DialogueSceneAsset> AudioLogSceneSynchronizer::GetScene(Ref<AudioLog> audiolog) {
    if (!firstPlayed)
        firstPlayed = audiolog;
    return firstPlayed == audiolog ? Scene1 : Scene2;
}

void AudioLog::Describe(TypeInfo<AudioLog>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("Hint", &AudioLog::Hint)
        .Field("Button", &AudioLog::Button)
        .Field("ButtonRotation", &AudioLog::ButtonRotation)
        .Field("DialogueScene", &AudioLog::DialogueScene)
        .Field("SceneSynchronizer", &AudioLog::SceneSynchronizer);
}

void AudioLog::Awake() {
    CoroutineBehaviour::Awake();
    // Only logged: at a touch, OnPress overwrites DialogueScene with the synchronizer's choice.
    if (SceneSynchronizer && DialogueScene)
        Log::Error("(AudioLog) If AudioLog has a SceneSynchronizer, it should not have a DialogueScene");
    Button->OnPress.Subscribe(this, [this] { OnPress(); });
}

void AudioLog::FixedUpdate() {
    constexpr float PressedTilt = 30.0f;  ///< degrees
    CoroutineBehaviour::FixedUpdate();
    ButtonRotation.TargetValue = buttonDown ? PressedTilt : 0.0f;
    ButtonRotation.Step(Time::DeltaTime());
    Button->GetTransform().SetLocalRotation(Euler(ButtonRotation.CurrentValue, 0.0f, 0.0f));
}

void AudioLog::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    // This ends only the recorder's own wait. The scene runs in a coroutine of the manager and
    // would talk on, so it is cancelled as well; IsSpeaking has made sure by then that there is a
    // manager.
    playing.Dispose();
    if (IsSpeaking())
        DialogueManager::Instance()->CancelScene();
}

void AudioLog::Save(SaveState& state) {
    CoroutineBehaviour::Save(state);
    state.Put("Played", hasBeenPlayed);
}

void AudioLog::Restore(SaveState& state) {
    CoroutineBehaviour::Restore(state);
    state.GetInto("Played", hasBeenPlayed);
    if (hasBeenPlayed)
        RemoveHint();
}

void AudioLog::RemoveHint() const {
    if (Hint)
        Destroy(Hint->GetGameObject());
}

bool AudioLog::IsSpeaking() const {
    const Ref<DialogueManager> dialogue = DialogueManager::Instance();
    return dialogue && DialogueScene && dialogue->PlayingScene() == DialogueScene;
}

void AudioLog::OnPress() {
    RemoveHint();
    if (SceneSynchronizer)
        DialogueScene = SceneSynchronizer->GetScene(this);

    // While the button is down and some other scene is playing, such as the radio's, neither
    // branch is taken, and the touch starts and pauses nothing.
    if (!buttonDown) {
        FmodAudio::PlayOneShot(FmodEvents::Misc_AudioLog_TurnOn, GetTransform().Position());
        playing = RunCoroutine(Play());
    } else if (IsSpeaking()) {
        pausedTime = DialogueManager::Instance()->CurrentTimeInAudio();
        Log::Info("(AudioLog) Pausing audiolog at time [{}]. [{}]", *pausedTime, AmbitUtils::GetPathString(this));
        DialogueManager::Instance()->CancelScene();
    }
}

Routine AudioLog::Play() {
    const Ref<DialogueManager> dialogue = DialogueManager::Instance();
    if (!dialogue->IsNotPlayingScene()) {
        if (const Ref<IStoryRadio> radio = FindObjectOfType<IStoryRadio>(); radio && radio->PlayingScene()) {
            co_await AskToWaitForRadio();
            co_return;
        }
        // A voiced scene needs another step to end after this. PlayScene below waits until the
        // manager is free.
        dialogue->CancelScene();
    }

    const DialogueOptions options{.AudioPosition = GetTransform().Position(), .StartAtTime = pausedTime};
    buttonDown = hasBeenPlayed = true;
    // The options already hold their copy of the time. Paused at 12.5 s, this run starts there; if
    // it is then heard to the end, the next one starts at 0.
    pausedTime.reset();
    if (options.StartAtTime)
        Log::Info("(AudioLog) Resuming audiolog at time [{}]. [{}]", *options.StartAtTime,
                  AmbitUtils::GetPathString(this));

    dialogue->OnAudioLogStart.Emit(this);
    SessionDiagnostics::SendGameEvent("audiolog_play", DialogueScene->Identifier);
    // Comes back after a pause too, so the finish is reported and the button released in both
    // cases.
    co_await dialogue->PlayScene(DialogueScene, options);
    dialogue->OnAudioLogFinish.Emit(this);
    SessionDiagnostics::SendGameEvent("audiolog_finish", DialogueScene->Identifier);

    buttonDown = false;
    FmodAudio::PlayOneShot(FmodEvents::Misc_AudioLog_TurnOff, GetTransform().Position());
}

Routine AudioLog::AskToWaitForRadio() {
    constexpr float Height = 0.25f;   ///< m
    constexpr float ShownFor = 5.0f;  ///< s
    // Holds the button down for the whole wait, so that more touches do not start Play again and
    // spawn a second bubble.
    buttonDown = true;
    const Ref<HelpBubble> bubble = HelpBubble::Spawn(Ref<Transform>(Button->GetTransform()), Axis::Up * Height,
                                                     "Please wait for the radio to finish.");
    co_await WaitUtils::WaitForSecondsFixed(ShownFor);
    bubble->Hide();
    buttonDown = false;
}

}
