/*
 * Runs scenes one after another, each in a coroutine of the manager's own. SceneRoutine waits
 * until playingScene is empty, claims it, starts the ducking snapshot, and hands over to PlayVoice
 * or to the DialogueScroller. However the routine ends, Finish empties playingScene, which lets
 * the next waiting scene in. Cancelling is a flag that PlayVoice reads once a step.
 */
#include "game/dialogue/DialogueManager.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/coroutines/YieldMarkers.h"
#include "core/harness/GameHarness.h"
#include "engine/audio/SoundBank.h"
#include "engine/system/Log.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/dialogue/SubtitleDisplay.h"

namespace vessen::inline game {
namespace {

// Leaves the handle empty, so that a later call does not reach an event already released.
void StopAndRelease(EventInstance& instance) {
    instance.Stop();
    instance.Release();
    instance = {};
}

}

VESSEN_REGISTER(DialogueManager);

Ref<DialogueManager> DialogueManager::Instance() {
    return FindCached<DialogueManager>();
}

void DialogueManager::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    StopAndRelease(sceneAudio);
    StopAndRelease(duckingSnapshot);
}

// The scene gets a coroutine of its own and this one merely polls it, which is why halting the
// caller does not cut the scene off.
Routine DialogueManager::PlayScene(Ref<DialogueSceneAsset> scene, DialogueOptions options) {
    const StoppableCoroutine playing = RunCoroutine(SceneRoutine(scene, options));
    while (playing.IsRunning())
        co_await WaitForFixedUpdate();
}

void DialogueManager::PlaySceneOneShot(Ref<DialogueSceneAsset> scene, DialogueOptions options) {
    RunCoroutine(SceneRoutine(scene, options));
}

void DialogueManager::CancelScene() {
    if (!playingScene)
        Log::Warning("(DialogueManager) Tried to cancel the playing DialogueScene, but none was playing!");
    Log::Info("(DialogueManager) Request cancel current playing scene.");
    // Stays false when nothing is playing; otherwise a stray call would cut off the next voiced
    // scene at its start.
    cancelRequested = !IsNotPlayingScene();
}

float DialogueManager::CurrentTimeInAudio() const {
    if (playingScene)
        return GameHarness::FixedTime() - timeStart;
    Log::Error("(DialogueManager) Not currently playing a scene.");
    return 0.0f;
}

Routine DialogueManager::SceneRoutine(Ref<DialogueSceneAsset> scene, DialogueOptions options) {
    /// A scene that fails or is halted must free the manager too, or nobody would ever speak again.
    struct FinishAtExit {
        Ref<DialogueManager> Manager;
        ~FinishAtExit() {
            if (Manager)
                Manager->Finish();
        }
    };

    co_await Checkpoint();
    // Several scenes may wait here. There is no wait between this test and the claim below, so
    // only one of them gets through each time.
    while (playingScene)
        co_await WaitForFixedUpdate();

    Log::Info("(DialogueManager) Starting scene [{}]{}.", scene->Identifier,
              options.StartAtTime ? fmt::format(" at time [{}]", *options.StartAtTime) : "");
    playingScene = scene;
    // Made only after the claim: a scene halted while still waiting must not finish the one that
    // is playing.
    const FinishAtExit finish{this};

    // Finish only stops the last snapshot, so it is released here before its handle is replaced.
    StopAndRelease(duckingSnapshot);
    duckingSnapshot = FmodAudio::CreateEvent(
        options.DuckingSnapshotEvent.value_or(FmodEvents::Snapshot_DialoguePlaying), GetGameObject());
    duckingSnapshot.Start();

    sceneAudio = {};
    if (scene->IsVoiced())
        co_await PlayVoice(options);
    else
        co_await DialogueScroller::Instance()->PlayScene(scene, options.AutoHide, options.WaitForAcknowledge);
}

Routine DialogueManager::PlayVoice(DialogueOptions options) {
    constexpr float Milliseconds = 1000.0f;
    const float startAt = options.StartAtTime.value_or(0.0f);
    sceneAudio = FmodAudio::CreateEvent(playingScene->AudioEvent, GetGameObject(), options.AudioPosition);
    sceneAudio.SetTimelinePosition(TruncateToInt(startAt * Milliseconds));
    sceneAudio.Start();
    // Set back by the start time, so that the clock reads seconds into the voice. Resumed at 12.5
    // s when the game is at 100 s, this is 87.5, and at 103 s the voice is at 15.5.
    timeStart = GameHarness::FixedTime() - startAt;

    const Ref<SubtitleDisplay> subtitles = SubtitleDisplay::Instance();
    const float length = static_cast<float>(sceneAudio.Description()->LengthInMilliseconds()) / Milliseconds;
    // The game clock ends the loop, not the playback state, so a voice that has not begun to sound
    // yet only leaves the subtitles clear. A voice of 20 s resumed at 12.5 runs for 7.5 s.
    while (CurrentTimeInAudio() < length) {
        if (sceneAudio.State() == PlaybackState::Playing)
            subtitles->UpdateSubtitles(static_cast<float>(sceneAudio.TimelinePosition()) / Milliseconds, *playingScene);
        else
            subtitles->ClearSubtitles();
        if (cancelRequested) {
            Log::Info("(DialogueManager) Cancelling playing scene: [{}]", playingScene->Identifier);
            sceneAudio.Stop();
            break;
        }
        co_await WaitForFixedUpdate();
    }
    subtitles->ClearSubtitles();
}

void DialogueManager::Finish() {
    // Cleared here for scenes without a voice too, which do not read the flag; left set, it would
    // cancel the next voiced scene.
    cancelRequested = false;
    timeStart = Idle;
    duckingSnapshot.Stop();
    if (const Ref<DialogueSceneAsset> finished = std::exchange(playingScene, {}))
        Log::Info("(DialogueManager) Finished scene [{}].", finished->Identifier);
}

}
