/*
 * Shows the renderers beneath an object only while the player's head is near, measured anew each
 * fixed step.
 */
#include "core/player/EnableWhenCloseToPlayer.h"

#include "core/player/RealPlayer.h"
#include "engine/render/Renderer.h"
#include "utilities/numbers/AmbitMath.h"

namespace vessen::inline core {

VESSEN_REGISTER(EnableWhenCloseToPlayer);

void EnableWhenCloseToPlayer::Describe(TypeInfo<EnableWhenCloseToPlayer>& type) {
    type.Field("Distance", &EnableWhenCloseToPlayer::Distance);
}

// The renderers are collected once, so later additions are not switched. Without a player the
// component turns itself off and leaves them as they are.
void EnableWhenCloseToPlayer::Awake() {
    if (RealPlayer::Instance())
        renderers = GetComponentsInChildren<Renderer>();
    else
        SetEnabled(false);
}

void EnableWhenCloseToPlayer::FixedUpdate() {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    // Exactly at Distance counts as away, as does a missing player.
    const bool close = player && AmbitMath::DistanceAlongFloor(player->Rig->Head->GetTransform().Position(),
                                                               GetTransform().Position()) < Distance;
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer)
            renderer->SetEnabled(close);
}

}
