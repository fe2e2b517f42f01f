#include "core/player/PlayerRig.h"
#include "core/travel/TeleportSurfaces.h"
#include "core/travel/VRTeleporter.h"
#include "engine/physics/Joint.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline core {
namespace {

/// The least upward share of a floor's normal: a slope of about 45 degrees.
constexpr float FloorNormalY = 0.707f;
/// Each probe is a little thinner than the one before, so that it does not start out touching what that one met.
constexpr float Thinner = 0.995f;
constexpr float BodyRadiusShare = 0.95f;
constexpr int SearchSpots = 15;
constexpr float SearchSpacing = 0.05f;  // m
/// m from the eyes to the crown, so that the near side of the view stays out of what hangs overhead.
constexpr float CrownAboveEyes = 0.12f;
/// m kept between the eyes and a door, a board or a trunk beside the landing, which would otherwise fill the view.
constexpr float HeadClearance = 0.25f;
/// m, half the leaf's size: a hinged body this large is a door, not a lever's handle.
constexpr float SmallestDoorLeaf = 0.4f;
/// A landing too close for the head moves back towards the player in steps of so many metres, at most so many.
constexpr float StepBack = 0.05f;
constexpr int StepsBack = 10;
/// m above and below a spot stepped back to, within which its floor is looked for.
constexpr float StepBackFloorSearch = 0.3f;

bool IsDoorLeaf(const Collider& collider) {
    const Vector3 extents = collider.WorldBounds().Extents;
    return std::max({extents.x, extents.y, extents.z}) >= SmallestDoorLeaf;
}

bool StartedInside(const RaycastHit& hit) {
    return hit.Distance == 0.0f && LengthSquared(hit.Point) < 1e-10f;
}

}

std::optional<TeleportDestination> VRTeleporter::Land(const Sweep& sweep, const RaycastHit& hit,
                                                      const Vector3& origin) {
    // An arc that the player aimed at open floor comes down where it was aimed, beside a board or a clone as the
    // player chose; but not with the eyes against a door's glass, as at the foot of a shut door.
    if (const auto spot = GetDestinationFromCastHit(sweep, hit);
        spot && CanPlayerStandHere(spot->Position, sweep.Radius))
        return KeepHeadClear(*spot, origin, Crowding::Doors);
    // A wall or a ledge: look for room back towards the player, and upwards at 45 degrees.
    const Vector3 back = Normalized(ProjectOnPlane(origin - hit.Point, Axis::Up));
    const std::optional<TeleportDestination> spot =
        SearchForValidSpot(Normalized(back + Axis::Up), sweep.CenterAt(hit), sweep.Radius * Thinner);
    return spot ? std::optional(KeepHeadClear(*spot, origin, Crowding::Fixed)) : std::nullopt;
}

std::optional<TeleportDestination> VRTeleporter::SearchForValidSpot(const Vector3& searchDir,
                                                                    const Vector3& searchStart, float castRadius) {
    for (int i = 0; i < SearchSpots; ++i) {
        const Vector3 center = searchStart + searchDir * (static_cast<float>(i) * SearchSpacing);
        if (SphereInsideCollider(center, castRadius))
            continue;
        const std::optional<RaycastHit> ceiling =
            TeleportCastSphere({center, Axis::Up, castRadius}, PlayerCapsuleHeight);
        const Sweep drop{center + Axis::Up * (ceiling ? ceiling->Distance : PlayerCapsuleHeight), Axis::Down,
                         castRadius * Thinner};
        const std::optional<RaycastHit> floor = TeleportCastSphere(drop, PlayerCapsuleHeight + WallDropDistance);
        if (!floor)
            continue;
        if (const auto spot = GetDestinationFromCastHit(drop, *floor);
            spot && CanPlayerStandHere(spot->Position, drop.Radius))
            return spot;
    }
    return {};
}

std::optional<TeleportDestination> VRTeleporter::GetDestinationFromCastHit(const Sweep& sweep,
                                                                           const RaycastHit& hit) const {
    const GameObject& surface = hit.HitCollider->GetGameObject();
    if (teleportNavigation && !teleportNavigation->TargetLayers.Contains(surface.Layer()))
        return {};
    if (const Ref<TeleportShortcut> shortcut = surface.GetComponent<TeleportShortcut>()) {
        shortcut->SetHit();
        const Transform& place = *shortcut->Destination;
        return TeleportDestination{place.Position(), place.Up(), shortcut->GetOrientation(), shortcut->FootstepEvent};
    }
    if (hit.Normal.y <= FloorNormalY)
        return {};
    const Ref<FootstepMaterial> material = surface.GetComponent<FootstepMaterial>();
    return TeleportDestination{sweep.CenterAt(hit) - Axis::Up * sweep.Radius,
                               hit.Normal,
                               {},
                               material ? material->FootstepEvent : AmbitGuid::Empty};
}

TeleportDestination VRTeleporter::KeepHeadClear(const TeleportDestination& spot, const Vector3& origin,
                                                Crowding crowding) {
    const Vector3 away = ProjectOnPlane(origin - spot.Position, Axis::Up);
    // An authored place is where it is meant to be; and the player is not sent back past where they stand.
    const int steps = std::min(StepsBack, FloorToInt(Length(away) / StepBack));
    if (spot.Orientation || steps == 0)
        return spot;
    const float eyes = BodyHeight() - CrownAboveEyes;
    TeleportDestination candidate = spot;
    for (int step = 1;; ++step) {
        if (!HeadIsCrowded(candidate.Position + Axis::Up * eyes, crowding))
            return candidate;
        if (step > steps)
            break;
        const Sweep drop{spot.Position + Normalized(away) * (static_cast<float>(step) * StepBack) +
                             Axis::Up * (StepBackFloorSearch + PlayerCapsuleRadius),
                         Axis::Down, PlayerCapsuleRadius * Thinner};
        const std::optional<RaycastHit> floor = TeleportCastSphere(drop, 2.0f * StepBackFloorSearch);
        const std::optional<TeleportDestination> next = floor ? GetDestinationFromCastHit(drop, *floor) : std::nullopt;
        if (!next || !CanPlayerStandHere(next->Position, PlayerCapsuleRadius))
            break;
        candidate = *next;
    }
    // Nothing behind it is better: the body fits where the arc came down.
    return spot;
}

bool VRTeleporter::HeadIsCrowded(const Vector3& eyes, Crowding crowding) {
    Physics::OverlapSphere(eyes, HeadClearance, overlapCache, BodyFilter());
    // A loose thing, such as a floating fruit, moves aside; what stands, or swings on a hinge, does not. A door is a
    // leaf on a hinge, larger than a lever's handle.
    return std::ranges::any_of(overlapCache, [&](Ref<Collider> collider) {
        const Ref<Rigidbody> body = collider->AttachedRigidbody();
        const bool hinged = body && body->GetComponent<Joint>();
        const bool crowds =
            crowding == Crowding::Doors ? hinged && IsDoorLeaf(*collider) : !body || body->IsKinematic() || hinged;
        return crowds && !IgnoreColliderTeleportCast(*collider);
    });
}

float VRTeleporter::BodyHeight() const {
    const float eyes = rig->Head->GetTransform().Position().y - rig->GetTransform().Position().y;
    return std::max(PlayerCapsuleHeight, eyes + CrownAboveEyes);
}

bool VRTeleporter::CanPlayerStandHere(const Vector3& position, float castRadius) {
    Physics::OverlapCapsule(position + Axis::Up * castRadius, position + Axis::Up * (BodyHeight() - castRadius),
                            castRadius * BodyRadiusShare, overlapCache, BodyFilter());
    return !FilterTeleportOverlaps();
}

bool VRTeleporter::SphereInsideCollider(const Vector3& center, float radius) {
    Physics::OverlapSphere(center, radius, overlapCache, BodyFilter());
    return FilterTeleportOverlaps();
}

std::optional<RaycastHit> VRTeleporter::TeleportCastSphere(const Sweep& sweep, float distance) {
    Physics::SphereCastAll(sweep.Start, sweep.Radius, sweep.Direction, distance, hitsCache,
                           {.Mask = ~AllowTeleportThroughLayers, .Triggers = QueryTriggers::Ignore});
    for (const RaycastHit& hit : hitsCache)
        if (!StartedInside(hit) && !IgnoreColliderTeleportCast(*hit.HitCollider))
            return hit;
    return {};
}

QueryFilter VRTeleporter::BodyFilter() const {
    return {.Mask = ~(AllowTeleportThroughLayers | AllowTeleportInsideLayers), .Triggers = QueryTriggers::Ignore};
}

bool VRTeleporter::FilterTeleportOverlaps() const {
    return !std::ranges::all_of(overlapCache,
                                [this](Ref<Collider> collider) { return IgnoreColliderTeleportCast(*collider); });
}

bool VRTeleporter::IgnoreColliderTeleportCast(const Collider& collider) const {
    return IsHeld(collider) && !collider.GetComponentInParent<BlockTeleporting>();
}

bool VRTeleporter::IsHeld(const Collider& collider) const {
    const Ref<Rigidbody> body = collider.GetComponentInParent<Rigidbody>();
    const auto holds = [body](Ref<PlayerHand> hand) {
        const Ref<KVRInteractable> item = hand->GetComponent<KVRHand>()->CurrentlyInteracting;
        return item && item->GetRigidbody() == body;
    };
    return body && (holds(rig->LeftHand) || holds(rig->RightHand));
}

}
