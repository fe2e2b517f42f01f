/*
 * Moves its object towards a target pose that is itself renewed only now and then. Follow runs in
 * either FixedUpdate or Update, and compares the head with the pose last taken as the target, not
 * with the object's own. Past any one deadband it takes the head's pose as the new target and
 * restarts the glide from where the object is now; Place then sets the pose for the share covered.
 */
#include "game/dialogue/DialogueFollowHead.h"

#include "core/player/RealPlayer.h"
#include "engine/system/Time.h"

namespace vessen::inline game {
namespace {

/// Upwards positive.
float Pitch(const Quaternion& rotation) {
    // The height of a unit forward vector is the sine of its pitch: 0.5 gives 30 degrees. Rounding
    // can push it just past 1, where asin would give NaN, hence the clamp.
    return std::asin(Clamp((rotation * Axis::Forward).y, -1.0f, 1.0f)) * RadToDeg;
}

}

VESSEN_REGISTER(DialogueFollowHead);

void DialogueFollowHead::Describe(TypeInfo<DialogueFollowHead>& type) {
    type.Field("Target", &DialogueFollowHead::Target)
        .Field("LerpTime", &DialogueFollowHead::LerpTime)
        .Field("AngularDeadband", &DialogueFollowHead::AngularDeadband)
        .Field("PitchDeadband", &DialogueFollowHead::PitchDeadband)
        .Field("PositionDeadband", &DialogueFollowHead::PositionDeadband)
        .Field("UseFixedUpdate", &DialogueFollowHead::UseFixedUpdate);
}

void DialogueFollowHead::SnapToTarget() {
    // The glide starts here too, or the next step would take it back to where the last one began.
    previousPosition = targetPosition = Followed().Position();
    targetRotation = Followed().Rotation();
    Place(1.0f);
    // Read back after placing, since Place may have taken out a roll that targetRotation still
    // has.
    previousRotation = GetTransform().Rotation();
}

void DialogueFollowHead::FixedUpdate() {
    if (UseFixedUpdate)
        Follow();
}

void DialogueFollowHead::Update() {
    if (!UseFixedUpdate)
        Follow();
}

const Transform& DialogueFollowHead::Followed() const {
    return Target ? *Target : RealPlayer::Instance()->Rig->Head->GetTransform();
}

void DialogueFollowHead::Follow() {
    const Transform& head = Followed();
    // Without a target yet, 180 degrees is beyond an angular deadband of less than that, so the
    // first step starts a glide.
    const float angle = targetRotation ? Angle(head.Rotation(), *targetRotation) : 180.0f;
    const float pitch = targetRotation ? std::abs(Pitch(head.Rotation()) - Pitch(*targetRotation)) : 180.0f;
    if (angle > AngularDeadband || pitch > PitchDeadband ||
        Distance(head.Position(), targetPosition) > PositionDeadband) {
        targetPosition = head.Position();
        targetRotation = head.Rotation();
        previousPosition = GetTransform().Position();
        previousRotation = GetTransform().Rotation();
        progress = 0.0f;
    }
    progress += Time::DeltaTime() / LerpTime;
    Place(progress);
}

void DialogueFollowHead::Place(float share) {
    constexpr float AlmostStraightUp = 0.95f;
    Quaternion goal = targetRotation.value_or(IdentityRotation);
    // Looking along the forward vector drops the roll, but has no clear heading close to straight
    // up. From a height of 0.95, about 72 degrees up, the head's rotation is used as it is.
    if (const Vector3 forward = goal * Axis::Forward; forward.y < AlmostStraightUp)
        goal = LookRotation(forward);
    const float eased = SmoothStep(share);
    GetTransform().SetPose(Lerp(previousPosition, targetPosition, eased), Slerp(previousRotation, goal, eased));
}

}
