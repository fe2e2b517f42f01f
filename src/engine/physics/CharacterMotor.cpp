/*
 * Moves an upright capsule through the scene by sweeping it, without forces. Each fixed step first
 * pushes the capsule out of overlaps, then probes the ground, lets the controller set rotation and
 * velocity, slides along what is in the way and finally writes the pose. The position travels by
 * reference through these stages and reaches the transform only at the end. Grounding and velocity
 * carry over to the next step, while the hit list is scratch space that every sweep or ray
 * overwrites.
 */
#include "engine/physics/CharacterMotor.h"

namespace vessen::inline engine {
namespace {

constexpr float Clearance = 0.005f;  ///< m that the capsule keeps from everything
constexpr float LedgeProbe = 0.02f;  ///< m to either side of the ground point
constexpr int MaxSlides = 5;

}

VESSEN_REGISTER(CharacterMotor);

void CharacterMotor::Describe(TypeInfo<CharacterMotor>& type) {
    // After those who steer it.
    type.ExecutionOrder(1000)
        .Field("MaxStableSlopeAngle", &CharacterMotor::MaxStableSlopeAngle)
        .Field("MaxStepHeight", &CharacterMotor::MaxStepHeight);
}

void CharacterMotor::Awake() {
    capsule = GetComponent<CapsuleCollider>();
}

void CharacterMotor::FixedUpdate() {
    // IsObstacle calls the controller too, so no query may run without one.
    if (!Controller)
        return;
    const float deltaTime = Time::FixedDeltaTime();
    Vector3 position = TransientPosition();
    Quaternion rotation = GetTransform().Rotation();
    LeaveOverlaps(position);
    ProbeGround(position);
    // The new rotation takes effect with SetPose; the sweeps of this step still use the
    // transform's old up.
    Controller->UpdateRotation(rotation, deltaTime);
    Controller->UpdateVelocity(velocity, deltaTime);
    Slide(position, deltaTime);
    GetTransform().SetPose(position, rotation);
}

Vector3 CharacterMotor::GetDirectionTangentToSurface(const Vector3& direction, const Vector3& surfaceNormal) const {
    // The result is square to both the surface normal and the sideways axis, so it climbs or falls
    // without veering. On a 45 degree slope rising towards +X, +X becomes (0.7, 0.7, 0).
    return Normalized(Cross(surfaceNormal, Cross(direction, CharacterUp())));
}

QueryFilter CharacterMotor::Filter() const {
    return {Physics::CollisionMask(GetGameObject().Layer()), QueryTriggers::Ignore, GetGameObject().GetScene()};
}

bool CharacterMotor::IsObstacle(Collider& collider) const {
    const Ref<Rigidbody> body = collider.AttachedRigidbody();
    // Skips the character's own colliders and bodies that are free to move.
    return !collider.GetTransform().IsChildOf(GetTransform()) && (!body || body->IsKinematic()) &&
           Controller->IsColliderValidForCollisions(collider);
}

bool CharacterMotor::IsStable(const Vector3& normal) const {
    return Angle(CharacterUp(), normal) <= MaxStableSlopeAngle;
}

std::pair<Vector3, Vector3> CharacterMotor::Ends(const Vector3& position) const {
    const Vector3 center = position + GetTransform().TransformDirection(capsule->Center());
    // The ends lie along the character's up whatever the collider's Direction says, so that must
    // be Y.
    const Vector3 reach = CharacterUp() * std::max(capsule->Height() * 0.5f - capsule->Radius(), 0.0f);
    return {center - reach, center + reach};
}

std::optional<RaycastHit> CharacterMotor::FirstObstacle() const {
    for (const RaycastHit& hit : hits)
        if (hit.Distance > 0.0f && IsObstacle(*hit.HitCollider))
            return hit;
    return std::nullopt;
}

std::optional<RaycastHit> CharacterMotor::Sweep(const Vector3& from, const Vector3& direction, float distance) {
    const auto [foot, head] = Ends(from);
    Physics::CapsuleCastAll(foot, head, capsule->Radius(), direction, distance, hits, Filter());
    return FirstObstacle();
}

std::optional<Vector3> CharacterMotor::GroundNormalBelow(const Vector3& point) {
    // By default the ray starts 0.06 above the point and ends 0.32 below it.
    Physics::RaycastAll(point + CharacterUp() * (3.0f * LedgeProbe), -CharacterUp(), MaxStepHeight + 4.0f * LedgeProbe,
                        hits, Filter());
    const std::optional<RaycastHit> hit = FirstObstacle();
    return hit && IsStable(hit->Normal) ? std::optional(hit->Normal) : std::nullopt;
}

void CharacterMotor::LeaveOverlaps(Vector3& position) {
    const auto [foot, head] = Ends(position);
    Physics::OverlapCapsule(foot, head, capsule->Radius(), overlaps, Filter());
    // The list is gathered once, but each depth is measured from the position as already
    // corrected, so two colliders do not push twice for the same overlap.
    for (const Ref<Collider>& other : overlaps)
        if (const Transform& node = other->GetTransform(); IsObstacle(*other))
            if (const auto depth = Physics::ComputePenetration(*capsule, position, GetTransform().Rotation(), *other,
                                                               node.Position(), node.Rotation()))
                position += depth->Direction * (depth->Distance + Clearance);
}

void CharacterMotor::ProbeGround(Vector3& position) {
    const Vector3 up = CharacterUp();
    const bool keepsToGround = grounding.IsStableOnGround && !grounding.SnappingPrevented;
    // Only a character that stood firmly last step looks a whole step height down, 0.32 in all by
    // default; one in the air looks 0.02, so it is not pulled out of a jump from afar. This must
    // read the old grounding before the next line resets it.
    const auto hit = Sweep(position + up * Clearance, -up, 4.0f * Clearance + (keepsToGround ? MaxStepHeight : 0.0f));
    const bool wasStable = std::exchange(grounding, {}).IsStableOnGround;
    if (!hit)
        return;

    // On an edge the capsule's own normal slants, so the surfaces to either side of it decide.
    const Vector3 outward = Normalized(ProjectOnPlane(hit->Normal, up)) * LedgeProbe;
    const auto inner = GroundNormalBelow(hit->Point - outward), outer = GroundNormalBelow(hit->Point + outward);
    // Two standable sides make an edge stable, even where the capsule's normal is too steep.
    const bool stable = IsStable(hit->Normal) || (inner && outer);
    const Vector3 normal = stable ? inner.value_or(hit->Normal) : hit->Normal;
    grounding = {true, stable, stable && inner && !outer, normal, normal, outer.value_or(normal), hit->Point};
    // The sweep began one Clearance up and should end one Clearance off the ground, hence two: a
    // hit at 0.105 lowers the capsule by 0.095.
    if (stable && !grounding.SnappingPrevented)
        position -= up * (hit->Distance - 2.0f * Clearance);
    // Landing drops the falling speed and keeps the rest.
    if (stable && !wasStable)
        velocity = ProjectOnPlane(velocity, up);
}

// Tries up, onward and down in turn, and changes the position only if all of it succeeds.
bool CharacterMotor::ClimbStep(Vector3& position, const RaycastHit& riser) {
    const Vector3 up = CharacterUp();
    const Vector3 onward = -Normalized(ProjectOnPlane(riser.Normal, up)) * (3.0f * LedgeProbe);
    const Vector3 raised = position + up * MaxStepHeight;
    if (Sweep(position, up, MaxStepHeight) || Sweep(raised, onward, Length(onward)))
        return false;
    const auto tread = Sweep(raised + onward, -up, MaxStepHeight);
    const float soles = Dot(Ends(position).first, up) - capsule->Radius();
    // The round end can touch an edge higher than its own tip, so the height is checked at the
    // contact point. The ray then looks 0.02 further in for ground to stand on.
    if (!tread || Dot(tread->Point, up) - soles > MaxStepHeight || !GroundNormalBelow(tread->Point + onward / 3.0f))
        return false;
    position = raised + onward - up * (tread->Distance - Clearance);
    return true;
}

void CharacterMotor::Slide(Vector3& position, float deltaTime) {
    Vector3 rest = velocity * deltaTime;
    for (int slide = 0; slide < MaxSlides && Length(rest) > 1e-6f; ++slide) {
        const Vector3 direction = Normalized(rest);
        // Looks one Clearance further than it moves, so that the gap also holds at the end of the
        // path.
        const auto hit = Sweep(position, direction, Length(rest) + Clearance);
        if (!hit) {
            position += rest;
            return;
        }
        const Vector3 free = direction * std::max(hit->Distance - Clearance, 0.0f);
        position += free;
        Vector3 normal = hit->Normal;
        if (grounding.IsStableOnGround && !IsStable(normal)) {
            if (ClimbStep(position, *hit))
                return;
            // Whatever is too steep to stand on is a wall to one who walks.
            normal = Normalized(ProjectOnPlane(normal, CharacterUp()));
        }
        // Only the part along the surface survives, in motion and velocity alike. With 0.1 to go
        // and a hit at 0.045, 0.04 is used and 0.06 is projected.
        rest = ProjectOnPlane(rest - free, normal);
        velocity = ProjectOnPlane(velocity, normal);
    }
}

}
