#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "game/menus/MainMenuPanels.h"
#include "utilities/general/ModifierStack.h"
#include "utilities/scene/SceneReference.h"

namespace vessen::inline engine {
class PlayableDirector;
class Timeline;
}

namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline core {
class FmodEventEmitter;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class OrbInteractionManager;

/// The last room's clock: walking up to it raises the star chart, turning every star onto its mark completes it, and
/// then the lever launches the seed. The radio tells the launch, the picture goes black and the outro follows, where
/// the game counts as finished. Nothing is saved: the room begins again at the approach whenever it comes.
class LaunchFlow final : public CoroutineBehaviour {
public:
    /// The menu's own mark of a finished game.
    static constexpr std::string_view FinishedGamePreference = MainMenuPanels::PLAYER_PREFS_FINISHED_GAME;

    /// Its handle cannot be taken until the chart is complete.
    Ref<KVRLever> LaunchLever;
    Ref<Transform> InteractionStartLocation;
    /// m, from the head, in a straight line.
    float InteractionStartRadius = 2.0f;
    /// s, to black, and again back from it on the outro.
    float FadeOutSeconds = 3.0f;
    /// Played on this object's director, which must stop at their ends.
    Ref<Timeline> StarChartActivateTimeline, StarChartCompleteTimeline;
    SceneReference OutroScene;
    Ref<DialogueSceneAsset> LaunchDialogue;
    Ref<FmodEventEmitter> LaunchAmbience;

    LaunchFlow() : CoroutineBehaviour(Settings::SavableOnly) {}
    static void Describe(TypeInfo<LaunchFlow>& type);

    /// The lift is taking the room away: the clock's orbs, which are the hub's, go back.
    void OnPlatformDepart();
    bool ClockInteractionStarted() const { return clockInteractionStarted; }

private:
    void Awake() override;
    void OnDestroy() override;

    Routine DoLaunchFlow();
    void SetLeverGrabbable(bool grabbable) const;

    Ref<PlayableDirector> director;
    Ref<OrbInteractionManager> clockOrbManager;
    ScopedSubscription platformTransitionOutSubscription;
    bool clockInteractionStarted = false;
    EventInstance clockCompleteEvent;
    /// The black over the picture, from the fade until the outro's own fade-in takes it over.
    ModifierLayer<float> fade;
    bool outroRequested = false;
};

}
