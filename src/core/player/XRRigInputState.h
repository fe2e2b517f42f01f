/*
 * Presents a headset and two hand controllers as one rig's input, either live or from a recording
 * that keeps one track for each device. A recording builds a replaying state through
 * CreateInputState, and a state hands out a recorder through StartRecording. A single handedness
 * flag decides which controller counts as the main hand and which as the off hand.
 */
#pragma once

#include "core/input/InputRecording.h"
#include "core/player/PlayerRig.h"
#include "core/player/XRControllerInputs.h"

namespace vessen::inline core {

class XRRigInputRecording final : public IRigInputRecording {
public:
    InputRecording LeftHandRecording, RightHandRecording, HeadRecording;

    static void Describe(TypeInfo<XRRigInputRecording>& type);

    // The head's track stands for the length of the whole recording; the frame counts of the hands
    // are not consulted.
    int RecordedFrameCount() const override { return HeadRecording.Frames.Count(); }
    void Check() const override;
    std::unique_ptr<RigInputState> CreateInputState(const PlaybackOptions& options) const override;
};

/// A headset and two controllers.
class XRRigInputState final : public RigInputState {
public:
    const InputMachine<XRHMD> Head;
    const XRControllerInputs LeftHandInputs, RightHandInputs;
    ButtonWatcher MainHandThumbstickButton, OffHandThumbstickButton;
    /// m: how far the tracked space is lifted off the rig's floor.
    float HeightOffset = 0.0f;

    /// Live.
    XRRigInputState(bool leftHanded, float heightOffset);
    XRRigInputState(const XRRigInputRecording& recording, const PlaybackOptions& options);

    // Goes by the physical side and ignores handedness. A value other than Left gives the right
    // hand.
    const XRControllerInputs& GetInputsForHand(PlayerHand::Hand hand) const {
        return hand == PlayerHand::Hand::Left ? LeftHandInputs : RightHandInputs;
    }
    // Chosen anew on each call. A reference kept across a change of handedness still names the
    // same controller, which is by then the off hand.
    const XRControllerInputs& MainHand() const { return leftHanded ? LeftHandInputs : RightHandInputs; }
    const XRControllerInputs& OffHand() const { return leftHanded ? RightHandInputs : LeftHandInputs; }
    bool IsLeftHanded() const override { return leftHanded; }
    /// For the player's own input: the window's words for the keys follow it too.
    void SetHandedness(bool left);
    bool Mirrored() const { return mirrored; }
    /// While replaying, the recording's.
    TrackingOriginModeFlags TrackingOrigin() const;

    // This reader and the three after it are tied to the physical side, so a left-handed player's
    // main trigger is LeftTriggerValue.
    std::optional<Vector2> LeftThumbstickPosition() const { return ReadControl(LeftHandInputs.PrimaryJoystick); }
    std::optional<Vector2> RightThumbstickPosition() const { return ReadControl(RightHandInputs.PrimaryJoystick); }
    std::optional<float> LeftTriggerValue() const { return ReadControl(LeftHandInputs.Trigger); }
    std::optional<float> RightTriggerValue() const { return ReadControl(RightHandInputs.Trigger); }

    std::unique_ptr<RigInputRecorder> StartRecording(ClockType type,
                                                     const TransformStruct& initialTransform) const override;

private:
    XRRigInputState(InputMachine<XRHMD> head, InputMachine<XRController> left, InputMachine<XRController> right);

    std::array<const ButtonControl*, 4> SampleButtons() override;

    std::optional<TrackingOriginModeFlags> recordedOrigin;
    bool leftHanded = false;
    bool mirrored = false;
};

}
