#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// One arm of a clone: a skeleton of two bones that reaches for a rig's hand, and the visible parts that follow it.
class ArmRigging {
public:
    /// The shares of the wrist's twist that the bones take. All scales the other two.
    struct TwistStrengths {
        float All = 0.0f, Bicep = 0.0f, Forearm = 0.0f;
    };

    Ref<Transform> SkeletonHand;
    /// m: the wrist, in the rig hand's space.
    Vector3 SkeletonHandOffset;
    /// The elbow points towards it.
    Ref<Transform> SkeletonIkHint;
    /// The shoulder, the elbow and the wrist.
    Ref<Transform> SkeletonArmRoot, SkeletonArmMid, SkeletonArmTip;
    Ref<Transform> SkinHand, SkinArmRoot, SkinArmMid;

    static void Describe(TypeInfo<ArmRigging>& type);
    /// Radians: the angle opposite the first side.
    static float TriangleAngle(float aLen, float aLen1, float aLen2);
    /// Turns root and mid, so that the tip comes as near to the target as it can.
    static void SolveTwoBoneIk(Transform& root, Transform& mid, const Transform& tip, const Vector3& hint,
                               const Vector3& target);
    /// The part of a rotation that is about one of the three axes. Not normalised.
    static Quaternion TwistRotation(const Vector3& axis, const Quaternion& rotation);
    /// Gives the skin the position and rotation of the matrix.
    static void Follow(Transform& skin, const Matrix4& pose);

    /// Takes the present pose for the rest pose.
    void InitializeRigging(const Transform& skeletonTorso);
    void UpdateSkeleton(const Transform& hand, const Matrix4& torso, const TwistStrengths& twist) const;

private:
    void TwistCorrection(const TwistStrengths& strengths) const;

    Matrix4 ikHintChestOffset, skinArmRootOffset, skinArmMidOffset, skinHandOffset;
    Quaternion sourceInitialRotationInv, bicepInitialRotation, forearmInitialRotation;
};

}
