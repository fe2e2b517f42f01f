/*
 * Switches off the clone length components and the display object when enabled, then tints the
 * listed hand renderers on each update. There is no matching OnDisable, so what was switched off
 * stays off when this component is disabled.
 */
#include "prototype/setup/ModifyPlayerVisualsForPromo.h"

#include "core/assistants/CloneLengthControl.h"
#include "core/assistants/CloneLengthUI.h"
#include "core/player/RealPlayer.h"
#include "engine/render/Renderer.h"

namespace vessen::inline prototype {

namespace {
constexpr PropertyId BaseColor("_BaseColor");
}

VESSEN_REGISTER(ModifyPlayerVisualsForPromo);

void ModifyPlayerVisualsForPromo::Describe(TypeInfo<ModifyPlayerVisualsForPromo>& type) {
    type.Field("HandRenderers", &ModifyPlayerVisualsForPromo::HandRenderers)
        .Field("HandColor", &ModifyPlayerVisualsForPromo::HandColor)
        .Field("HUDGameObject", &ModifyPlayerVisualsForPromo::HUDGameObject);
}

void ModifyPlayerVisualsForPromo::OnEnable() {
    // With no player yet, the length components are skipped and not tried again until the next
    // enable.
    if (const Ref<RealPlayer> player = RealPlayer::Instance()) {
        if (const Ref<CloneLengthControl> control = player->GetComponent<CloneLengthControl>())
            control->SetEnabled(false);
        if (const Ref<CloneLengthUI> ui = player->GetComponent<CloneLengthUI>())
            ui->SetEnabled(false);
    }
    if (HUDGameObject)
        HUDGameObject->SetActive(false);
}

void ModifyPlayerVisualsForPromo::Update() {
    // Set again on each update, so a change to HandColor shows while the scene runs. The property
    // block tints the renderers without replacing their materials.
    properties.SetColor(BaseColor, HandColor);
    for (const Ref<Renderer>& renderer : HandRenderers)
        if (renderer)
            renderer->SetPropertyBlock(&properties);
}

}
