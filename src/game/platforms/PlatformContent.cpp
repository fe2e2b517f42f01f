/*
 * Ties a loaded room to the hub: it offers the room's recording context while it lives, plays the
 * lift's timelines and passes their markers on. Awake pushes the context as a layer and OnDestroy
 * takes the same layer off again. Transition starts a timeline on the director, whose markers come
 * back through OnNotify and go to PlatformTransition, which decides what follows.
 */
#include "game/platforms/PlatformContent.h"

#include "engine/physics/Rigidbody.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"

namespace vessen::inline game {

VESSEN_REGISTER(PlatformContent);

void PlatformContent::Describe(TypeInfo<PlatformContent>& type) {
    type.Field("JointsRigidbody", &PlatformContent::JointsRigidbody)
        .Field("MovingTransform", &PlatformContent::MovingTransform)
        .Field("PlatformHolderDirector", &PlatformContent::PlatformHolderDirector)
        .Field("PlatformTransitionOut", &PlatformContent::PlatformTransitionOut)
        .Field("PlatformTransitionIn", &PlatformContent::PlatformTransitionIn);
}

Ref<Platform> PlatformContent::GetPlatform() const {
    // The room is looked up by the name of the scene that this object is in, so the scene and its
    // Platform must agree on it.
    const std::string& scene = GetGameObject().GetScene()->Name();
    if (const Ref<Platform> room = PlatformManager::Instance()->GetPlatformByName(scene))
        return room;
    throw ContentError("There is no Platform object for the PlatformContent in scene [{}]", scene);
}

void PlatformContent::Transition(TransitionDirection direction) const {
    PlatformHolderDirector->Director().SetTimeline(direction == TransitionDirection::In ? PlatformTransitionIn
                                                                                        : PlatformTransitionOut);
    // Rewinds before playing, so that a director left at the end of an earlier ride starts from
    // the beginning.
    PlatformHolderDirector->SetTime(0.0);
    PlatformHolderDirector->Play();
}

void PlatformContent::OnNotify(PlayableDirector& origin, const Marker& marker) {
    PlatformTransition::Instance()->OnNotify(origin, marker);
}

void PlatformContent::Awake() {
    if (!AssistantsRoot()) {
        const Ref<GameObject> root = GameObject::Create("AssistantRoot");
        // The new root must belong to the room's scene, so that it goes when that scene is
        // unloaded.
        Scenes::MoveToScene(*root, GetGameObject().GetScene());
        SetAssistantsRoot(root->GetTransform());
    }
    contextLayer = RecordingContextManager::Instance()->Push(Context);
}

void PlatformContent::OnDestroy() {
    // The manager may be gone before this object, and then there is no stack to take the layer
    // from.
    if (const auto manager = RecordingContextManager::Instance())
        manager->ContextStack.RemoveOverrideLayer(contextLayer);
}

}
