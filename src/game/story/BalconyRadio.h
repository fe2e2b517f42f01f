#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "game/dialogue/AudioLog.h"
#include "utilities/general/ModifierStack.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline kappel {
class KVRHoverButton;
class KVRHand;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class FixedUpdatePlayableDirector;

/// The balcony's radio, through which the story calls: scenes are queued on it, it rings until its button is pressed,
/// then plays one scene a press. A night scene is framed by a fade into night and back. The queue is saved.
class BalconyRadio final : public CoroutineBehaviour, public IStoryRadio {
public:
    struct RadioScene {
        Ref<DialogueSceneAsset> Scene;
        bool NightTime = false;

        static void Describe(TypeInfo<RadioScene>& type);
        bool operator==(const RadioScene&) const = default;
    };

    static constexpr std::string_view ScenesToPlaySaveKey = "ScenesToPlay";
    static constexpr float FadeToBlackDuration = 5.0f;  ///< s

    /// After each scene has played.
    Signal<RadioScene> OnSceneFinish;
    Ref<KVRHoverButton> Button;
    Ref<Renderer> ButtonRenderer;
    /// Where the player stands through a night scene, facing along it.
    Ref<Transform> PlayerNighttimeSpawnLocation;
    Ref<FixedUpdatePlayableDirector> RedLight;
    /// Goes out once the player has come near.
    Ref<GameObject> RedLightObject;
    /// The button's angle, degrees: 0 up, -80 down.
    SpringFloat Rotation{100.0f, 8.0f};

    BalconyRadio() : CoroutineBehaviour(Settings::SavableOnly) {}
    static void Describe(TypeInfo<BalconyRadio>& type);
    static Ref<BalconyRadio> Instance();

    /// Queues it at the end; a call while nothing plays rings, and cuts short any other dialogue.
    void SetNextScene(RadioScene scene);
    /// Puts it first and plays it at once, without a press.
    void PlayScene(RadioScene scene);
    bool PlayingScene() const override { return playingScene; }
    bool HasNextScene() const { return !scenesToPlay.empty(); }
    const std::vector<RadioScene>& Queue() const { return scenesToPlay; }
    const Signal<Ref<KVRHand>>& ButtonPress() const;

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnPress();
    Routine PlayNextScene();
    Routine Night(bool falling);
    void SetRadioButton(bool on);
    void SetRedLight(bool on);

    std::vector<RadioScene> scenesToPlay;
    bool playingScene = false;
    EventInstance ringSound;
    ModifierLayer<float> fade;
};

}
