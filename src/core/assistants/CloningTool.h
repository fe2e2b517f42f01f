#pragma once

#include "core/assistants/RecordingContext.h"
#include "engine/audio/EventInstance.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline core {

/// On the player's rig: a short press of the clone button starts a recording, and the next press, or the chosen
/// number of measures, makes a clone of it.
class CloningTool final : public Component {
public:
    struct Params : ScriptParams<Params> {
        Ref<GameObject> DefaultRigClonePrefab, AuthoredRigClonePrefab;

        static void Describe(TypeInfo<Params>& type);
    };

    struct InProgressRecordingStats {
        int FrameStartedRecording = 0;
        ClockType Clock = ClockType::Global;
        std::shared_ptr<RecordingContext> Context;

        /// Frames.
        int CurrentLength() const;
        /// The loop that the recording would get if it stopped now: 1, 2, 4, 8 ...
        int CurrentMeasures() const;
    };

    static constexpr float MinLongHoldSeconds = 0.45f;
    /// The window's key card shows the clone key only while cloning is on.
    static constexpr std::string_view KeyCardAction = "record a clone";
    /// Over the hand whose button asks for a clone while cloning is off.
    static constexpr std::string_view NotYetText = "Bare hands can't record.\nThe cloning gloves wait\nin the nursery.";

    /// A listener may cancel the recording at once.
    Signal<> OnStartRecording;
    /// True when it was completed, false when it was cancelled.
    Signal<bool> OnStopRecording;
    Ref<GameObject> RigClonePrefabOverride;
    /// Read when the tool is enabled.
    bool EnableCancelling = true;
    bool EnableCloning = true;
    /// After so many a recording stops by itself. None is unbounded.
    std::optional<int> MeasuresToRecord = 2;

    static void Describe(TypeInfo<CloningTool>& type);

    bool IsRecording() const { return recordingStats.has_value(); }
    /// Present exactly while it records.
    const std::optional<InProgressRecordingStats>& RecordingStats() const { return recordingStats; }
    bool CloningButtonIsDown() const { return buttonIsDown; }
    bool CloningButtonIsLongHeld() const;

    /// The clone will stand at the given pose in place of the rig's own.
    void StartRecording(std::optional<TransformStruct> overrideTransform = {}, bool mirror = false);
    /// For a control to be wired to. It begins with the next step, since a touch is reported after this one's frame was
    /// due.
    void StartMirroredRecording();
    void ToggleRecording();
    /// These two throw unless it records.
    void CompleteRecording();
    std::shared_ptr<IRigInputRecording> StopRecording();
    void CancelRecording();

private:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void PressCloneButton();
    void ReleaseCloneButton();
    bool HasBothHands() const;
    void ShowTrails(bool shown) const;
    void StartSound();

    Ref<PlayerRig> rig;
    std::optional<InProgressRecordingStats> recordingStats;
    std::unique_ptr<RigInputRecorder> recorder;
    RigPose poseAtStart;
    std::optional<TransformStruct> overrideSpawnLocation;
    bool spawnMirrored = false;
    EventInstance cloningSound;
    ScopedSubscription roomGone;

    std::array<ScopedSubscription, 3> buttons;
    double lastButtonDownTime = 0.0;  ///< game seconds
    bool buttonIsDown = false;
    /// The present press ended a recording.
    bool buttonDownAfterStop = false;
};

}
