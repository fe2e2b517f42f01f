/*
 * Replays a recording on a clone's rig and leads its head and hands back to the start between
 * loops. PlayRecording stores the data that Awake then passes on as pose hints, so it has to come
 * first. In each fixed step a tracked device asks its clone for the playback, notes its own pose
 * at the first and last recorded frames, and blends between the two during the padding. The list
 * of live clones is kept by Awake and OnDestroy.
 */
#include "core/assistants/Assistant.h"

#include "core/assistants/AssistantTransitionController.h"
#include "core/player/XRRigController.h"
#include "core/player/XRRigInputState.h"
#include "core/player/desktop/DesktopRigController.h"
#include "kappel/hands/KVRHand.h"

namespace vessen::inline core {
namespace {

// A type of its own, because Service finds its object by type.
struct LiveAssistants : std::vector<Ref<Assistant>> {};

/// Where a mirrored replay on this rig puts the head and hands for a recorded pose.
RigPose InMirror(const RigPose& pose, const Transform& rig) {
    // Recorded poses are local to the rig, so the mirror's world normal is brought into the rig's
    // space before reflecting.
    const Vector3 normal = rig.InverseTransformDirection(Axis::Forward);
    const auto reflect = [&](const TransformStruct& part) {
        return TransformStruct{Reflect(part.Position, normal),
                               XRRigController::MirrorRotationAcrossPlane(part.Rotation, normal), part.Scale};
    };
    // The hands trade places, because a reflection turns a right hand into a left one.
    return {reflect(pose.Head), reflect(pose.RightHand), reflect(pose.LeftHand)};
}

}

VESSEN_REGISTER(Assistant);
VESSEN_REGISTER(AssistantTrackedDevice);

void Assistant::Describe(TypeInfo<Assistant>& type) {
    type.Field("DebugNoPlayback", &Assistant::DebugNoPlayback)
        .Field("RewindAnimationCurve", &Assistant::RewindAnimationCurve)
        .Field("TransitionController", &Assistant::TransitionController);
}

const std::vector<Ref<Assistant>>& Assistant::AllAssistants() {
    return Service<LiveAssistants>();
}

const IRigInputRecording& Assistant::Recording() const {
    if (!data.Recording)
        throw Error("The clone has no recording.");
    return *data.Recording;
}

const RigInputPlayback* Assistant::Playback() const {
    const RigInputState* input = playerRig->Input.get();
    // Also null while the rig has no input or its input is not a playback. The pointer leads into
    // that input, so it is fetched anew for each use and not stored.
    return !DebugNoPlayback && input && input->Playback ? &*input->Playback : nullptr;
}

void Assistant::PlayRecording(const AssistantRecording& recording, ClockType clock, bool mirrored) {
    // Stored first, since Recording() and the loop length below are read from it.
    data = recording;
    playerRig->PlayRecording(
        Recording(),
        {.Clock = clock, .MinLoopMeasures = data.MinLoopMeasures, .Mirrored = mirrored, .ClampInputFrames = true});
}

void Assistant::SetPoseHints(const std::optional<RigPose>& poseAtStart, const std::optional<RigPose>& poseAtEnd) const {
    // Hints are recorded unmirrored, so a mirrored replay needs them reflected to match what the
    // parts will do. A rig without XR input counts as not mirrored.
    const bool mirrored = playerRig->XRInput() && playerRig->XRInput()->Mirrored();
    const auto hint = [&](const Component& part, TransformStruct RigPose::*member) {
        const auto of = [&](const std::optional<RigPose>& pose) {
            return pose ? std::optional((mirrored ? InMirror(*pose, GetTransform()) : *pose).*member) : std::nullopt;
        };
        if (const Ref<AssistantTrackedDevice> device = part.GetComponent<AssistantTrackedDevice>())
            device->SetTransformHints(of(poseAtStart), of(poseAtEnd));
    };
    hint(*playerRig->Head, &RigPose::Head);
    hint(*playerRig->LeftHand, &RigPose::LeftHand);
    hint(*playerRig->RightHand, &RigPose::RightHand);
}

void Assistant::Awake() {
    Service<LiveAssistants>().push_back(this);
    SetPoseHints(data.PoseAtStart, data.PoseAtEnd);
}

void Assistant::OnDestroy() {
    std::erase(Service<LiveAssistants>(), this);
}

void AssistantTrackedDevice::Describe(TypeInfo<AssistantTrackedDevice>& type) {
    // Whatever the controllers, hand and head do to a part in a step comes before the rewind, and
    // KVRHand runs with the rewound pose in place.
    type.ExecuteAfter<XRRigController>()
        .ExecuteAfter<DesktopRigController>()
        .ExecuteAfter<PlayerHand>()
        .ExecuteAfter<PlayerHead>()
        .ExecuteBefore<KVRHand>();
}

void AssistantTrackedDevice::SetTransformHints(std::optional<TransformStruct> first,
                                               std::optional<TransformStruct> last) {
    firstLocation = first;
    lastLocation = last;
}

bool AssistantTrackedDevice::IsResetting() const {
    const RigInputPlayback* playback = assistant->Playback();
    // Progress is negative outside the padding; 0 is already its first moment.
    return playback && playback->CurrentPaddingProgress() >= 0.0f;
}

void AssistantTrackedDevice::FixedUpdate() {
    const RigInputPlayback* playback = assistant->Playback();
    if (!playback)
        return;
    Transform& part = GetTransform();
    // An observed pose replaces the hint, which matters only until this frame has been played.
    if (playback->CurrentFrame() == 0)
        firstLocation = TransformHelpers::ToLocalStruct(part);
    // The padding holds the last frame too, but only a tracked part is put back there in every step.
    if (playback->CurrentFrame() == playback->Loop().RecordedLength - 1 && (!IsResetting() || !lastLocation))
        lastLocation = TransformHelpers::ToLocalStruct(part);
    // Without both ends there is nothing to blend, and the part stays where it is.
    if (!IsResetting() || !firstLocation || !lastLocation)
        return;

    const float t = assistant->RewindAnimationCurve.Evaluate(playback->CurrentPaddingProgress());
    const Quaternion &from = lastLocation->Rotation, &first = firstLocation->Rotation;
    // A quaternion and its negative are the same rotation, so the sign nearer to the last pose is
    // taken. From (0, 0, 0, 1) to (0, 0, 0, -1) the blend would otherwise pass through zero
    // halfway, though nothing needs to turn.
    const Quaternion to = Dot(from, first) < 0.0f ? -first : first;
    part.SetLocalPose(lastLocation->Position + (firstLocation->Position - lastLocation->Position) * t,
                      from * (1.0f - t) + to * t);
}

}
