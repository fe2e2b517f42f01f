#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/animation/Marker.h"
#include "engine/audio/EventInstance.h"
#include "engine/scene/Scene.h"

namespace vessen::inline game {

class Platform;

/// The lift. The old room sinks with its clones, the registry swaps the scenes, and the new room rises; the markers on
/// the rooms' timelines say when.
class PlatformTransition final : public CoroutineBehaviour, public INotificationReceiver {
public:
    Signal<Ref<Platform>> PlatformFinishedTransitionIn;
    Signal<Ref<Platform>> PlatformStartedTransitionOut;

    static void Describe(TypeInfo<PlatformTransition>& type);
    /// Empty when there is none.
    static Ref<PlatformTransition> Instance() { return FindCached<PlatformTransition>(); }

    /// Starts a ride, or redirects one whose room is still sinking. Later in a ride the request is dropped.
    void ChangePlatform(std::string platformName);
    /// From the start of a ride until the new room has locked into place.
    bool ChangingPlatforms() const { return changingPlatforms; }
    /// Whether ChangePlatform would have an effect now.
    bool TakesRequests() const { return !changingPlatforms || pendingTarget; }

    void OnNotify(PlayableDirector& origin, const Marker& marker) override;

private:
    void Awake() override;
    void OnDestroy() override;

    Routine SwitchRooms(std::string target);
    void FinishRide();
    void StopSound() const;

    std::optional<std::string> pendingTarget;
    bool changingPlatforms = false;
    EventInstance liftSound;
};

}
