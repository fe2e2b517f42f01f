/*
 * Registers the components that mark surfaces for teleporting, and fades a shortcut's indicator in
 * and out.
 */
#include "core/travel/TeleportSurfaces.h"

#include "engine/render/Renderer.h"

namespace vessen::inline core {

VESSEN_REGISTER(TeleportNavigation);
VESSEN_REGISTER(BlockTeleporting);
VESSEN_REGISTER(FootstepMaterial);
VESSEN_REGISTER(TeleportShortcut);

void TeleportNavigation::Describe(TypeInfo<TeleportNavigation>& type) {
    type.Field("TargetLayers", &TeleportNavigation::TargetLayers);
}

void FootstepMaterial::Describe(TypeInfo<FootstepMaterial>& type) {
    type.Field("FootstepEvent", &FootstepMaterial::FootstepEvent);
}

void TeleportShortcut::Describe(TypeInfo<TeleportShortcut>& type) {
    type.Field("Destination", &TeleportShortcut::Destination)
        .Field("Indicator", &TeleportShortcut::Indicator)
        .Field("FootstepEvent", &TeleportShortcut::FootstepEvent);
}

void TeleportShortcut::FixedUpdate() {
    constexpr float FadeRate = 10.0f;  // 1/s
    constexpr PropertyId Alpha = "_Alpha";
    // Reading the hit also clears it, so SetHit must be called again for each step in which the
    // indicator should brighten. A full fade takes 0.1 s: steps of 0.02 s move it by 0.2 each.
    activation = MoveTowards(activation, std::exchange(hit, false) ? 1.0f : 0.0f, FadeRate * Time::FixedDeltaTime());
    Indicator->SetEnabled(activation > 0.0f);
    Indicator->Properties().SetFloat(Alpha, activation);
}

}
