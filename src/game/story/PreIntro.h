#pragma once

#include "engine/animation/Marker.h"
#include "game/story/Flow.h"

namespace vessen::inline engine {
class Camera;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class FixedUpdatePlayableDirector;

/// The crossing that opens a new game: the tools are put away, the hands hidden, and after a while the scene is told.
/// The crossing's timeline waits at the end of the scene, however long it took, until this lets it go on.
/// A game not played from its beginning counts the opening as done.
class PreIntroFlow final : public Flow {
public:
    static constexpr float SecondsBeforeScene = 9.0f;

    Ref<DialogueSceneAsset> PreIntroScene;
    Ref<Transform> PreIntroEnvironment;
    /// Holds at a pause marker where the scene ought to end.
    Ref<FixedUpdatePlayableDirector> CrossingTimeline;

    PreIntroFlow() : Flow(FlowSettings::SavableOnly) {}
    static void Describe(TypeInfo<PreIntroFlow>& type);

    void Restore(SaveState& state) override;

private:
    void Awake() override;
    Routine FlowScript() override;
};

/// Hears the markers of the crossing's timeline: it brings the player and the model world into the hub together,
/// clears the crossing away and hands over the controls.
class PreIntroTimeline final : public CoroutineBehaviour, public INotificationReceiver {
public:
    static constexpr float IntroFarClip = 15.0f;  ///< m

    /// All of the crossing; gone at "finish".
    Ref<GameObject> PreIntroRoot;
    Ref<Transform> Loc_StartPlayer;
    /// Where the head ends up in the hub.
    Ref<Transform> Loc_FinalPlayer;
    /// While any of these is in view, or the player does not look up, the fader stays.
    std::vector<Ref<Transform>> Loc_BalconyObjectVisibilityCheckPoints;
    Ref<Transform> PreIntroEnvironment;
    Ref<Transform> PreIntroBalconyObjectFader;
    std::vector<Ref<ParticleSystem>> ParticlesToMove;
    std::vector<Ref<TrailRenderer>> TrailsToMove;
    std::vector<Ref<LineRenderer>> LinesToMove;

    PreIntroTimeline() : CoroutineBehaviour(Settings::SavableOnly) {}
    static void Describe(TypeInfo<PreIntroTimeline>& type);

    /// Moves the player and the model world, with its effects, so that the head stands over the hand-over point.
    void Swap();
    bool HasSwapped() const { return hasSwapped; }

    void Restore(SaveState& state) override;
    void OnNotify(PlayableDirector& origin, const Marker& marker) override;

private:
    void FixedUpdate() override;
    bool AnyCheckPointInView() const;

    bool hasSwapped = false;
    Ref<Camera> playerCamera;
    Vector3 playerPositionBeforeSwap;
    bool inSwapRegion = false;
    float savedFarClip = 0.0f;  ///< m
};

/// Lays a line behind its object as it moves: a point each time it has gone far enough, the oldest dropped beyond the
/// most.
class LineTrailerRenderer final : public Component {
public:
    int MaxPoints = 20;
    float DistanceBetweenPoints = 0.1f;  ///< m

    static void Describe(TypeInfo<LineTrailerRenderer>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<LineRenderer> line;
};

}
