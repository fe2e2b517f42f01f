#pragma once

#include "core/input/InputMachine.h"
#include "core/player/RigInputRecording.h"
#include "engine/input/InputControl.h"

namespace vessen::inline core {

/// Finds a button's edges. Step it once in every fixed step.
class ButtonWatcher {
public:
    /// A missing control counts as released.
    void Step(const ButtonControl* button) { pressedLastFrame = std::exchange(pressed, button && button->IsPressed()); }

    bool IsPressed() const { return pressed; }
    bool WasPressedThisFrame() const { return pressed && !pressedLastFrame; }
    bool WasReleasedThisFrame() const { return pressedLastFrame && !pressed; }

private:
    bool pressed = false;
    bool pressedLastFrame = false;
};

/// All that a rig knows of its input: live devices for the player, a looping replay for a clone.
class RigInputState {
public:
    /// In VR, buttons 1 and 2 are the off hand's primary and secondary; 3 and 4 the main hand's.
    Signal<> OnButton1Press, OnButton1Release, OnButton2Press, OnButton2Release;
    Signal<> OnButton3Press, OnButton3Release, OnButton4Press, OnButton4Release;
    /// None for a live rig.
    std::optional<RigInputPlayback> Playback;

    virtual ~RigInputState() = default;

    /// Moves a replay to its loop frame, then publishes the buttons' edges.
    void Step();
    void UpdatePlaybackDevices();

    virtual std::unique_ptr<RigInputRecorder> StartRecording(ClockType type,
                                                             const TransformStruct& initialTransform) const = 0;
    virtual bool IsLeftHanded() const { return false; }

protected:
    /// The controls of buttons 1 to 4, null where one is missing.
    virtual std::array<const ButtonControl*, 4> SampleButtons() = 0;

    std::vector<InputMachine<>> devices;

private:
    std::array<ButtonWatcher, 4> buttons;
};

}
