/*
 * Passes a trigger's enter and exit events on as signals that carry the player, but only for a
 * collider with a PlayerHead; one without a RealPlayer above it emits nothing.
 */
#include "game/platforms/PuzzleArea.h"

#include "core/player/RealPlayer.h"
#include "engine/physics/Collider.h"

namespace vessen::inline game {
namespace {

Ref<RealPlayer> PlayerWhoseHeadIs(const Collider& collider) {
    return collider.GetComponent<PlayerHead>() ? collider.GetComponentInParent<RealPlayer>() : nullptr;
}

}

VESSEN_REGISTER(PuzzleArea);

void PuzzleArea::OnTriggerEnter(Collider& other) {
    if (const auto player = PlayerWhoseHeadIs(other))
        OnPlayerEnter.Emit(player);
}

void PuzzleArea::OnTriggerExit(Collider& other) {
    if (const auto player = PlayerWhoseHeadIs(other))
        OnPlayerExit.Emit(player);
}

}
