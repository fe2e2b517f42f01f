/*
 * Works out how one hand moves the held body in one physics step. UpdateVelocities gathers the
 * grip pose, the hand pose and the hand's share into a Pull, hands it to a pull on the centre or
 * at the grip point, and adds a turn for OneToOne alone. Whether forces or velocity changes are
 * used, and with which settings, is looked up in the grab group before the item. Every velocity
 * change is scaled by the share, so several hands together don't overshoot.
 */
#include "kappel/grabbables/KVRInteractableItem.h"

#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "kappel/hands/KVRHelpers.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline kappel {
namespace {

constexpr float HeldSpinLimit = 100.0f;  // rad/s

using GrabMaterial = GrabPhysicsMaterial;

// The curve's value is the acceleration itself at that distance, not a factor to multiply by the
// distance.
Vector3 AccelerationAcross(const Vector3& gap, const GrabForceProperties& settings) {
    return Normalized(gap) *
           std::min(settings.LinearAccelerationPerDistance.Evaluate(Length(gap)), settings.MaxAcceleration);
}

}

Vector3 KVRInteractableItem::AngularVelocityFromQuaternionDifference(Quaternion current, const Quaternion& target) {
    // A quaternion and its negative are the same rotation. Matching the signs makes the difference
    // below take the short way round.
    current *= Sign(Dot(current, target));
    // The vector part is the turn axis times the sine of half the angle, so doubling it comes
    // close to the angle for small turns. 10 degrees gives 0.1743 rad instead of 0.1745, or 8.7
    // rad/s at a step of 0.02 s; 90 degrees gives 1.41 instead of 1.57.
    const Quaternion rate = (target - current) * Inverse(current);
    return Vector3(rate.x, rate.y, rate.z) * (2.0f / Time::FixedDeltaTime());
}

// The group's material comes first, then the item's, then the fallback. A material counts only if
// this block is enabled in it, so a group material with the block switched off lets the item's own
// through.
template <class Block>
const Block& KVRInteractableItem::Settings(Block GrabMaterial::*block, const Block& fallback) const {
    for (const Ref<GrabMaterial>& material :
         {GrabGroup ? GrabGroup->GrabPhysicsMaterialOverride : nullptr, GrabPhysicsMaterial})
        if (material && (*material.*block).Enabled)
            return *material.*block;
    return fallback;
}

const GrabVelocityProperties& KVRInteractableItem::VelocitySettings() const {
    return Settings(&GrabMaterial::VelocityGrabSettings,
                    GrabMaterial::Params::Instance().DefaultVelocityGrabProperties);
}

const GrabForceProperties& KVRInteractableItem::ForceSettings() const {
    const GrabMaterial::Params& defaults = GrabMaterial::Params::Instance();
    // Only force settings depend on the constraint; VelocitySettings serves all three from one
    // block.
    return GrabConstraint == GrabConstraintType::PositionAtPoint
               ? Settings(&GrabMaterial::ForceGrabAtPositionSettings, defaults.DefaultForceGrabAtPositionProperties)
               : Settings(&GrabMaterial::ForceGrabSettings, defaults.DefaultForceGrabProperties);
}

bool KVRInteractableItem::MovesByForce() const {
    return (GrabGroup ? GrabGroup->GrabMovementTypeOverride.value_or(GrabMovement) : GrabMovement) ==
           GrabMovementType::Force;
}

Matrix4 KVRInteractableItem::GripInWorld(const KVRHand& hand) const {
    // Throws for a hand without a grip, so call it only between that hand's BeginInteraction and
    // EndInteraction.
    for (const Grip& grip : grabInteractionPoints)
        if (grip.Hand == &hand)
            return GetTransform().LocalToWorld() * grip.HandInItem;
    throw Error("[{}] does not hold [{}].", hand.ToString(), ToString());
}

KVRInteractableItem::Pose KVRInteractableItem::CurrentGrabPose(const KVRHand& hand) {
    // An interaction point gives every hand the same pose, wherever it took hold.
    if (InteractionPoint)
        return {InteractionPoint->Position(), InteractionPoint->Rotation()};
    const Matrix4 grip = GripInWorld(hand);
    // The centre of mass replaces only the position; the rotation still comes from the grip. In a
    // group the grip position is used regardless.
    return {GrabAtCenterOfMass && !GrabGroup ? GetRigidbody()->WorldCenterOfMass()
                                             : TransformHelpers::ExtractTranslation(grip),
            TransformHelpers::ExtractRotation(grip)};
}

// Averages the grips where they are on the items now, not where the hands are. Hands holding
// something other than an item are left out, and with none left the divisor of 1 avoids a division
// by zero.
Vector3 KVRInteractableItem::GroupMidpoint() const {
    Vector3 sum;
    float count = 0.0f;
    for (const Ref<KVRHand>& hand : AllHandsInGroup()) {
        if (const auto held = hand->CurrentlyInteracting.As<KVRInteractableItem>()) {
            sum += TransformHelpers::ExtractTranslation(held->GripInWorld(*hand));
            ++count;
        }
    }
    return sum / std::max(count, 1.0f);
}

void KVRInteractableItem::UpdateVelocities(KVRHand& hand) {
    // The share counts the hands of the whole group: two hands get 0.5 each, even on different
    // pieces.
    const Pull pull{*GetRigidbody(),
                    CurrentGrabPose(hand),
                    {hand.GetTransform().Position(), hand.GetTransform().Rotation()},
                    1.0f / std::max(static_cast<float>(AllHandsInGroup().size()), 1.0f),
                    Time::FixedDeltaTime()};
    if (GrabConstraint == GrabConstraintType::PositionAtPoint)
        PullAtPoint(pull);
    else
        PullCenter(pull);
    if (GrabConstraint == GrabConstraintType::OneToOne)
        Turn(pull, hand);
    // Each attached hand adds a sample, so two hands put two into the window per step.
    if (velocityHistory)
        velocityHistory->Add({pull.Body.Velocity(), pull.Body.AngularVelocity()});
}

void KVRInteractableItem::PullCenter(const Pull& pull) const {
    Rigidbody& body = pull.Body;
    const Vector3 gap = pull.Target.Position - pull.Current.Position;
    if (MovesByForce()) {
        const GrabForceProperties& settings = ForceSettings();
        body.AddForce(AccelerationAcross(gap, settings), ForceMode::Acceleration);
        // Divided by the step, PointDrag is the part of the velocity taken away per step: 0.2
        // removes a fifth, 1 all of it. The share lets two hands brake only as much as one.
        body.AddForce(-body.Velocity() / pull.Step * settings.PointDrag * pull.Share, ForceMode::Acceleration);
    } else {
        // The gap over the step is the speed that closes it in one step. 0.01 m at 0.02 s wants
        // 0.5 m/s; a body already doing 0.2 needs 0.3, and two hands give 0.15 each. The limit
        // applies to this change, not to the final speed.
        body.AddForce(ClampLength(gap / pull.Step - body.Velocity(), VelocitySettings().MaxVelocity) * pull.Share,
                      ForceMode::VelocityChange);
    }
}

void KVRInteractableItem::PullAtPoint(const Pull& pull) const {
    Rigidbody& body = pull.Body;
    const Vector3 point = pull.Current.Position, gap = pull.Target.Position - point;
    if (MovesByForce()) {
        const GrabForceProperties& settings = ForceSettings();
        // Multiplied by the mass because the forces below are applied without an acceleration
        // mode.
        const Vector3 force = AccelerationAcross(gap, settings) * body.Mass();
        const AmbitMath::PointMotion next = AmbitMath::GetPointVelocityAfterForce(body, force, point, point);
        body.AddForceAtPosition(force, point);
        // The drag acts on the point's motion as predicted with the pull included, so it already
        // brakes what this step adds.
        body.AddForceAtPosition(-next.Velocity / pull.Step * settings.PointDrag * pull.Share * body.Mass(),
                                next.Position);
    } else {
        const GrabVelocityProperties& settings = VelocitySettings();
        // Unlike in PullCenter, the current velocity is not subtracted, so each step adds to it
        // and the two drags below hold it back. A scale of 0.5 and a gap of 0.02 m at 0.02 s want
        // 0.5 m/s before the limit.
        const Vector3 wanted = ClampLength(settings.VelocityScalePerDistance.Evaluate(Length(gap)) * gap / pull.Step,
                                           settings.MaxVelocity);
        body.AddForceAtPosition(wanted * pull.Share, point, ForceMode::VelocityChange);
        // Not divided by the step, so PointDrag is a rate per second here, where force mode takes
        // a part per step.
        body.AddForceAtPosition(-settings.PointDrag * body.GetPointVelocity(point) * pull.Share, point,
                                ForceMode::Acceleration);
        body.AddTorque(-settings.AngularDrag * body.AngularVelocity() * pull.Share, ForceMode::Acceleration);
    }
}

void KVRInteractableItem::Turn(const Pull& pull, const KVRHand& hand) const {
    Rigidbody& body = pull.Body;
    // A lower limit on the body would cut fast corrections: a 90 degree error at 0.02 s asks for
    // about 71 rad/s.
    body.SetMaxAngularVelocity(HeldSpinLimit);
    // With no rotation left there is no axis to turn about. The wanted spin is then zero, and the
    // terms below still brake the body.
    const bool aligned = AmbitMath::IsIdentity(AmbitMath::Difference(pull.Target.Rotation, pull.Current.Rotation));

    if (MovesByForce()) {
        const GrabForceProperties& settings = ForceSettings();
        const Vector3 error =
            aligned ? Vector3() : KVRHelpers::RotationError(pull.Current.Rotation, pull.Target.Rotation);
        // The error's length is in radians, while the curve is read in degrees.
        body.AddTorque(Normalized(error) * settings.TorquePerAngleDistance.Evaluate(Length(error) * RadToDeg),
                       ForceMode::Acceleration);
        body.AddTorque(-body.AngularVelocity() / pull.Step * settings.AngularDrag, ForceMode::Acceleration);
        return;
    }

    Vector3 wanted =
        aligned ? Vector3() : AngularVelocityFromQuaternionDifference(pull.Current.Rotation, pull.Target.Rotation);
    if (const size_t hands = AllHandsInGroup().size(); hands > 1) {
        // Several hands steer by where they are. Of two, the wrists still roll the item about the line between them.
        for (const Ref<KVRHand>& other : AllHandsInGroup())
            if (other != &hand)
                wanted =
                    hands == 2 ? Project(wanted, other->GetTransform().Position() - pull.Target.Position) : Vector3();
        const Vector3 middle = GroupMidpoint();
        const Vector3 swing =
            Cross(Normalized(pull.Current.Position - middle), Normalized(pull.Target.Position - middle));
        // The cross product of unit vectors has the sine of their angle as its length, and the
        // clamp keeps rounding from pushing asin out of range. With the grip 0.2 m from the middle
        // and the hand 0.02 m to the side of it, that is about 0.1 rad, or 5 rad/s at 0.02 s.
        wanted += Normalized(swing) * (std::asin(Clamp01(Length(swing))) / pull.Step);
    }
    // Subtracting the present spin makes this a correction; the shares of all hands add up to the
    // mean of what they want.
    body.AddTorque((wanted - body.AngularVelocity()) * pull.Share, ForceMode::VelocityChange);
}

}
