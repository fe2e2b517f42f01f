/*
 * Passes both trigger events through the same tag test before they reach HandleGameEvent.
 */
#include "engine/audio/GameEventHandler.h"

#include "engine/physics/Collider.h"

namespace vessen::inline engine {

void GameEventHandler::Describe(TypeInfo<GameEventHandler>& type) {
    type.Field("CollisionTag", &GameEventHandler::CollisionTag);
}

void GameEventHandler::OnTriggerEnter(Collider& other) {
    if (Counts(other))
        HandleGameEvent(EmitterGameEvent::TriggerEnter);
}

void GameEventHandler::OnTriggerExit(Collider& other) {
    if (Counts(other))
        HandleGameEvent(EmitterGameEvent::TriggerExit);
}

bool GameEventHandler::Counts(const Collider& other) const {
    // The climb starts at the collider's own object and ends after the root. With an empty
    // CollisionTag the first step already answers true.
    for (Ref<Transform> at = other.GetTransform(); at; at = at->Parent())
        if (CollisionTag.empty() || at->GetGameObject().Tag() == CollisionTag)
            return true;
    return false;
}

}
