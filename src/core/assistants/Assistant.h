#pragma once

#include "core/assistants/AssistantSet.h"

namespace vessen::inline core {

class AssistantTransitionController;

/// A clone: on the root of a rig that replays one recording in an endless loop.
class Assistant final : public Component {
public:
    /// It then reports no playback, and does not rewind.
    bool DebugNoPlayback = false;
    /// From the progress through the padding to the blend from the last pose to the first, both 0 to 1.
    Curve RewindAnimationCurve;
    Ref<AssistantTransitionController> TransitionController;

    static void Describe(TypeInfo<Assistant>& type);
    /// Every live clone, in the order they woke.
    static const std::vector<Ref<Assistant>>& AllAssistants();

    const AssistantRecording& Data() const { return data; }
    /// Throws before PlayRecording.
    const IRigInputRecording& Recording() const;
    int Identity() const { return data.Identity; }
    /// Null with DebugNoPlayback.
    const RigInputPlayback* Playback() const;
    PlayerRig& Rig() const { return *playerRig; }

    /// Before it wakes, since its hands bind to the replayed input as they do.
    void PlayRecording(const AssistantRecording& recording, ClockType clock, bool mirrored);
    /// Tells the head and hands between which poses to rewind, until they have seen those for themselves.
    void SetPoseHints(const std::optional<RigPose>& poseAtStart, const std::optional<RigPose>& poseAtEnd) const;

    void OnLoaded() override { playerRig = GetComponent<PlayerRig>(); }

private:
    void Awake() override;
    void OnDestroy() override;

    AssistantRecording data;
    Ref<PlayerRig> playerRig;
};

/// On a clone's head and hands: in the loop's padding, glides from where the recording ended to where it began.
class AssistantTrackedDevice final : public Component {
public:
    static void Describe(TypeInfo<AssistantTrackedDevice>& type);

    /// Local poses.
    void SetTransformHints(std::optional<TransformStruct> first, std::optional<TransformStruct> last);
    bool IsResetting() const;

private:
    void Awake() override { assistant = GetComponentInParent<Assistant>(); }
    void FixedUpdate() override;

    std::optional<TransformStruct> firstLocation, lastLocation;
    Ref<Assistant> assistant;
};

}
