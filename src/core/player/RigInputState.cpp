/*
 * Advances a rig's input by one step: replayed devices move to their loop frame, the four buttons
 * are sampled, and their edges go out as signals. The replay must move first, or the buttons would
 * be read from the previous frame.
 */
#include "core/player/RigInputState.h"

namespace vessen::inline core {

void RigInputState::Step() {
    if (Playback)
        UpdatePlaybackDevices();

    const std::array controls = SampleButtons();
    // A control that vanishes while held counts as released, so its release signal still goes out.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].Step(controls[i]);

    const std::array presses{&OnButton1Press, &OnButton2Press, &OnButton3Press, &OnButton4Press};
    const std::array releases{&OnButton1Release, &OnButton2Release, &OnButton3Release, &OnButton4Release};
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].WasPressedThisFrame())
            presses[i]->Emit();
        else if (buttons[i].WasReleasedThisFrame())
            releases[i]->Emit();
    }
}

void RigInputState::UpdatePlaybackDevices() {
    Playback.value().UpdateCurrentFrame();
    for (const InputMachine<>& machine : devices)
        machine.AsReplay().SetCurrentFrame(Playback->CurrentFrame());
}

}
