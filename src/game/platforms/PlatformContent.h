#pragma once

#include "core/assistants/RecordingContext.h"
#include "core/records/AssistantRecord.h"
#include "engine/animation/Marker.h"

namespace vessen::inline engine {
class Rigidbody;
class Timeline;
}

namespace vessen::inline game {

class FixedUpdatePlayableDirector;
class Platform;

/// The root of a room's scene. While it lives, new clones are recorded into the room and on its clock.
class PlatformContent final : public Component, public INotificationReceiver, public IAssistantsRootOwner {
public:
    enum class TransitionDirection { In, Out };

    /// What loose joints hold on to.
    Ref<Rigidbody> JointsRigidbody;
    /// What the lift moves. It must rest at the identity pose, since the clones get on and off it by their local poses.
    Ref<Transform> MovingTransform;
    const std::shared_ptr<RecordingContext> Context =
        std::make_shared<RecordingContext>(RecordingContext::Priority::Platform);
    /// On this object, so that its markers reach the lift.
    Ref<FixedUpdatePlayableDirector> PlatformHolderDirector;
    Ref<Timeline> PlatformTransitionOut, PlatformTransitionIn;

    static void Describe(TypeInfo<PlatformContent>& type);

    /// The hub's record of this room. Throws when it has none.
    Ref<Platform> GetPlatform() const;
    Ref<Transform> AssistantsRoot() const override { return Context->AssistantRoot; }
    void SetAssistantsRoot(Ref<Transform> root) const { Context->AssistantRoot = root; }
    void Transition(TransitionDirection direction) const;

    void OnNotify(PlayableDirector& origin, const Marker& marker) override;

private:
    void Awake() override;
    void OnDestroy() override;

    RecordingContextManager::Layer contextLayer;
};

}
