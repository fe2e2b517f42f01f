/*
 * Switches the global time scale option to FastForward while a thumbstick button is held. On a
 * press FixedUpdate keeps the old option and shows the sprite, if there is one; a release, or the
 * component being disabled, undoes both through Restore. Input is not looked at during playback or
 * without a player's rig.
 */
#include "core/debug/FastForwardTool.h"

#include "core/input/VessenInputSystem.h"
#include "core/player/RealPlayer.h"
#include "core/player/XRRigInputState.h"
#include "engine/effects/SpriteRenderer.h"

namespace vessen::inline core {

VESSEN_REGISTER(FastForwardTool);

void FastForwardTool::Describe(TypeInfo<FastForwardTool>&) {}

void FastForwardTool::Awake() {
    sprite = GetComponentInChildren<SpriteRenderer>(Inactive::Include);
    if (sprite)
        sprite->SetEnabled(false);
}

void FastForwardTool::FixedUpdate() {
    if (VessenInputSystem::Instance().IsInPlayback())
        return;
    const Ref<RealPlayer> player = RealPlayer::Instance();
    const XRRigInputState* input = player && player->Rig ? player->Rig->XRInput() : nullptr;
    if (!input)
        return;
    VessenCoreSettings& settings = VessenCoreSettings::Get();
    // Testing pressed keeps a second press from overwriting prevTimeScale with FastForward.
    if (input->MainHandThumbstickButton.WasPressedThisFrame() && !pressed) {
        prevTimeScale = settings.TimeScaleOption;
        settings.TimeScaleOption = VessenCoreSettings::TimeScaleOptions::FastForward;
        pressed = true;
        if (sprite)
            sprite->SetEnabled(true);
    } else if (input->MainHandThumbstickButton.WasReleasedThisFrame()) {
        Restore();
    }
}

void FastForwardTool::OnDisable() {
    // No release is seen while the component is disabled, so the speed is put back here.
    Restore();
}

void FastForwardTool::Restore() {
    if (!std::exchange(pressed, false))
        return;
    VessenCoreSettings::Get().TimeScaleOption = prevTimeScale;
    if (sprite)
        sprite->SetEnabled(false);
}

}
