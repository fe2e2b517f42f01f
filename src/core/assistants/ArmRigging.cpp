/*
 * Poses a clone's arm from the hand and torso of its rig. InitializeRigging has to run first,
 * since it captures the rest rotations and the offsets between skeleton and skin that updates
 * build on. An update spreads the wrist's twist over the two bones, places the skin hand, bends
 * the skeleton towards it and then lets the skin arm follow the bones.
 */
#include "core/assistants/ArmRigging.h"

#include "utilities/scene/TransformStruct.h"

namespace vessen::inline core {
namespace {

using TransformHelpers::ExtractRotation, TransformHelpers::ExtractTranslation, TransformHelpers::GetTransformBetween;

/// The first of them that has a direction, or else up.
Vector3 BendAxis(std::initializer_list<Vector3> candidates) {
    // The cut-off is a length of 0.0001, as the test is on the square. A straight arm makes the
    // first cross product vanish, and the next candidate then decides the bend plane.
    for (const Vector3& axis : candidates)
        if (LengthSquared(axis) >= 1e-8f)
            return Normalized(axis);
    return Axis::Up;
}

void TurnInWorld(Transform& bone, const Quaternion& turn) {
    // The turn stands on the left, so it acts about world axes, after the rotation the bone
    // already has.
    bone.SetRotation(turn * bone.Rotation());
}

}

void ArmRigging::Describe(TypeInfo<ArmRigging>& type) {
    type.Field("SkeletonHand", &ArmRigging::SkeletonHand)
        .Field("SkeletonHandOffset", &ArmRigging::SkeletonHandOffset)
        .Field("SkeletonIkHint", &ArmRigging::SkeletonIkHint)
        .Field("SkeletonArmRoot", &ArmRigging::SkeletonArmRoot)
        .Field("SkeletonArmMid", &ArmRigging::SkeletonArmMid)
        .Field("SkeletonArmTip", &ArmRigging::SkeletonArmTip)
        .Field("SkinHand", &ArmRigging::SkinHand)
        .Field("SkinArmRoot", &ArmRigging::SkinArmRoot)
        .Field("SkinArmMid", &ArmRigging::SkinArmMid);
}

float ArmRigging::TriangleAngle(float aLen, float aLen1, float aLen2) {
    // The law of cosines: sides 5, 3 and 4 give a cosine of 0, so a right angle. A first side of 8
    // would give -1.625, which the clamp makes -1, a straight angle in place of NaN.
    return std::acos(std::clamp((aLen1 * aLen1 + aLen2 * aLen2 - aLen * aLen) / (aLen1 * aLen2) * 0.5f, -1.0f, 1.0f));
}

void ArmRigging::SolveTwoBoneIk(Transform& root, Transform& mid, const Transform& tip, const Vector3& hint,
                                const Vector3& target) {
    const Vector3 shoulder = root.Position(), toHint = hint - shoulder, toTarget = target - shoulder;
    const Vector3 upper = mid.Position() - shoulder, lower = tip.Position() - mid.Position();
    const float upperLength = Length(upper), lowerLength = Length(lower), reach = upperLength + lowerLength;

    // Present elbow angle minus the wanted one, so a positive bend closes the elbow. Two bones of
    // 0.3 stretched straight, with the target 0.3 away, go from 180 to 60 degrees, a bend of 120.
    const float bend = TriangleAngle(Length(upper + lower), upperLength, lowerLength) -
                       TriangleAngle(Length(toTarget), upperLength, lowerLength);
    TurnInWorld(mid, AngleAxis(glm::degrees(bend),
                               BendAxis({Cross(upper, lower), Cross(toHint, lower), Cross(toTarget, lower)})));

    // The tip is read again because turning mid has moved it. For a target within reach it is now
    // at the right distance from the shoulder, so turning root alone brings it there.
    const Vector3 toTip = tip.Position() - shoulder;
    TurnInWorld(root, FromToRotation(toTip, toTarget));
    if (LengthSquared(toTip) <= 0.0f)
        return;

    // Turning root keeps the tip's distance from the shoulder, so the earlier length still makes
    // this a unit vector.
    const Vector3 along = (tip.Position() - shoulder) / Length(toTip);
    const Vector3 elbowSide = ProjectOnPlane(mid.Position() - shoulder, along),
                  hintSide = ProjectOnPlane(toHint, along);
    // This last turn is about the line from shoulder to wrist, so the elbow swings towards the
    // hint while the wrist stays put. An elbow less than about 3% of the reach off that line gives
    // no steady direction and is left alone.
    if (LengthSquared(elbowSide) > reach * reach * 0.001f && LengthSquared(hintSide) > 0.0f)
        TurnInWorld(root, FromToRotation(elbowSide, hintSide));
}

Quaternion ArmRigging::TwistRotation(const Vector3& axis, const Quaternion& rotation) {
    // The axis works as a mask: (0, 0, 1) keeps z and w and clears x and y.
    return QuaternionXyzw(axis.x * rotation.x, axis.y * rotation.y, axis.z * rotation.z, rotation.w);
}

void ArmRigging::Follow(Transform& skin, const Matrix4& pose) {
    skin.SetPose(ExtractTranslation(pose), ExtractRotation(pose));
}

void ArmRigging::InitializeRigging(const Transform& skeletonTorso) {
    skinHandOffset = GetTransformBetween(*SkeletonHand, *SkinHand);
    ikHintChestOffset = GetTransformBetween(*SkeletonIkHint, skeletonTorso);
    skinArmRootOffset = GetTransformBetween(*SkinArmRoot, *SkeletonArmRoot);
    skinArmMidOffset = GetTransformBetween(*SkinArmMid, *SkeletonArmMid);
    // Multiplied by the wrist's later local rotation, this leaves only the change since rest.
    sourceInitialRotationInv = Inverse(SkeletonArmTip->LocalRotation());
    bicepInitialRotation = SkeletonArmRoot->LocalRotation();
    forearmInitialRotation = SkeletonArmMid->LocalRotation();
}

void ArmRigging::UpdateSkeleton(const Transform& hand, const Matrix4& torso, const TwistStrengths& twist) const {
    // Comes before the solver, because it sets the bones' local rotations outright and would undo
    // the reach if it ran afterwards.
    TwistCorrection(twist);
    SkinHand->SetPose(hand.TransformPoint(SkeletonHandOffset) + ExtractTranslation(skinHandOffset),
                      hand.Rotation() * ExtractRotation(skinHandOffset));
    SolveTwoBoneIk(*SkeletonArmRoot, *SkeletonArmMid, *SkeletonArmTip, ExtractTranslation(torso * ikHintChestOffset),
                   SkinHand->Position());
    Follow(*SkinArmRoot, SkeletonArmRoot->LocalToWorld() * skinArmRootOffset);
    Follow(*SkinArmMid, SkeletonArmMid->LocalToWorld() * skinArmMidOffset);

    // A player may reach further than the bones do. The forearm then draws out, and so still meets its cuff.
    const Vector3 elbow = SkeletonArmMid->Position();
    Vector3 scale = SkinArmMid->LocalScale();
    // With the hand 0.36 from the elbow and the wrist bone 0.3 from it, z becomes 1.2. The lower
    // bound of 1 keeps a near hand from shortening the forearm.
    scale.z = std::max(1.0f, Distance(elbow, SkinHand->Position()) / Distance(elbow, SkeletonArmTip->Position()));
    SkinArmMid->SetLocalScale(scale);
}

void ArmRigging::TwistCorrection(const TwistStrengths& strengths) const {
    if (strengths.All <= 0.0f)
        return;
    const Quaternion twist = TwistRotation(Axis::Forward, sourceInitialRotationInv * SkeletonArmTip->LocalRotation());
    // Bicep sets how much of the twist counts, and All how far the bone goes from its rest
    // rotation towards that.
    SkeletonArmRoot->SetLocalRotation(
        Lerp(bicepInitialRotation, Lerp(IdentityRotation, twist, strengths.Bicep), strengths.All));
    SkeletonArmMid->SetLocalRotation(
        Lerp(forearmInitialRotation, Lerp(IdentityRotation, twist, strengths.Forearm), strengths.All));
}

}
