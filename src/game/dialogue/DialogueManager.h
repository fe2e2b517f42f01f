#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "game/dialogue/DialogueSceneAsset.h"

namespace vessen::inline game {

class AudioLog;

struct DialogueOptions {
    /// For a scene without a voice; see LineOptions.
    std::optional<bool> AutoHide, WaitForAcknowledge;
    /// Where the voice comes from.
    std::optional<Vector3> AudioPosition;
    std::optional<float> StartAtTime;  ///< s into the voice
    /// One of FmodEvents, in place of the usual snapshot.
    std::optional<std::string_view> DuckingSnapshotEvent;
};

/// Plays one scene at a time, with other sound ducked: by its voice and subtitles, or else on the scroller. A scene is
/// not resumed after a reload.
class DialogueManager final : public CoroutineBehaviour {
public:
    /// A pause counts as a finish.
    Signal<Ref<AudioLog>> OnAudioLogStart, OnAudioLogFinish;

    /// Empty when there is none.
    static Ref<DialogueManager> Instance();

    /// Waits its turn, and ends with the scene. Halting it leaves the scene playing.
    Routine PlayScene(Ref<DialogueSceneAsset> scene, DialogueOptions options = {});
    void PlaySceneOneShot(Ref<DialogueSceneAsset> scene, DialogueOptions options = {});
    /// A voiced scene ends in its next step; one without a voice plays on.
    void CancelScene();

    bool IsNotPlayingScene() const { return !playingScene; }
    Ref<DialogueSceneAsset> PlayingScene() const { return playingScene; }
    /// Seconds.
    float CurrentTimeInAudio() const;

private:
    static constexpr float Idle = -1.0f;

    void OnDestroy() override;

    Routine SceneRoutine(Ref<DialogueSceneAsset> scene, DialogueOptions options);
    Routine PlayVoice(DialogueOptions options);
    void Finish();

    Ref<DialogueSceneAsset> playingScene;
    EventInstance sceneAudio, duckingSnapshot;
    bool cancelRequested = false;
    float timeStart = Idle;  ///< game seconds at which the voice was, or would have been, at 0
};

}
