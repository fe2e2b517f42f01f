#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline kappel {
class KVRHoverButton;
}

namespace vessen::inline game {

class AudioLog;
class CollectibleHintEffect;
class DialogueSceneAsset;

/// The story's radio, which recorders do not interrupt.
class IStoryRadio {
public:
    virtual bool PlayingScene() const = 0;

protected:
    ~IStoryRadio() = default;
};

/// Lets two recorders tell two scenes in order, whichever is found first.
class AudioLogSceneSynchronizer final : public Component {
public:
    Ref<DialogueSceneAsset> Scene1, Scene2;

    static void Describe(TypeInfo<AudioLogSceneSynchronizer>& type);
    Ref<DialogueSceneAsset> GetScene(Ref<AudioLog> audiolog);

private:
    Ref<AudioLog> firstPlayed;
};

/// A voice recorder. A touch of its button plays its scene, the next pauses it, and the next goes on from there.
class AudioLog final : public CoroutineBehaviour {
public:
    /// Optional. Its object goes with the first touch.
    Ref<CollectibleHintEffect> Hint;
    Ref<KVRHoverButton> Button;
    SpringFloat ButtonRotation{200.0f, 10.0f};  ///< degrees
    /// Give it one of these two.
    Ref<DialogueSceneAsset> DialogueScene;
    Ref<AudioLogSceneSynchronizer> SceneSynchronizer;

    static void Describe(TypeInfo<AudioLog>& type);
    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnPress();
    void RemoveHint() const;
    bool IsSpeaking() const;
    Routine Play();
    Routine AskToWaitForRadio();

    StoppableCoroutine playing;
    bool buttonDown = false;
    bool hasBeenPlayed = false;
    std::optional<float> pausedTime;  ///< s
};

}
