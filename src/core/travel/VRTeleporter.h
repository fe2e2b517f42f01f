#pragma once

#include "core/travel/TeleportDestination.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "utilities/general/Window.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class LineRenderer;
}

namespace vessen::inline core {

class PlayerRig;
class TeleportNavigation;

/// Throws an arc from a hand, and finds the place where it meets the world at which the player can stand.
class VRTeleporter final : public Component {
public:
    static constexpr float VertexDelta = 0.08f;              ///< s of flight between the arc's points
    static constexpr float MaxArcTime = 2.0f;                ///< s
    static constexpr Vector3 ArcGravity{0.0f, -4.9f, 0.0f};  ///< m/s²
    static constexpr float WallDropDistance = 1.5f;          ///< m: how far below a wall's hit its floor may lie

    /// Its forward axis is turned to point up.
    Ref<GameObject> PositionMarker;
    SpringVector3 PositionMarkerSpring{400.0f, 50.0f};
    SpringFloat PositionMarkerSpringSize{100.0f, 5.0f};
    LayerMask AllowTeleportThroughLayers;
    /// These stop the arc, but the player's body may overlap them.
    LayerMask AllowTeleportInsideLayers;
    float Angle = 45.0f;     ///< degrees above the hand's aim
    float Strength = 10.0f;  ///< m/s
    Ref<LineRenderer> ArcRenderer;
    /// The parent of all that it shows.
    Ref<GameObject> Rendering;
    float ArcScrollSpeed = 0.4f;         ///< the arc's "_ScrollSpeed" while it has a destination
    float PlayerCapsuleRadius = 0.125f;  ///< m
    /// m: the least height of the body test; a player who stands taller is tested to the top of their head.
    float PlayerCapsuleHeight = 1.5f;
    Color HitColor = Color::White, MissColor{0.5f, 0.5f, 0.5f, 1.0f};

    static void Describe(TypeInfo<VRTeleporter>& type);

    /// Of the latest arc, which outlasts its display.
    const std::optional<TeleportDestination>& Destination() const { return destination; }
    bool IsDisplayActive() const { return displayActive; }
    void ToggleDisplay(bool active);
    void UpdatePath();

private:
    /// A sphere on its way.
    struct Sweep {
        Vector3 Start, Direction;
        float Radius;

        Vector3 CenterAt(const RaycastHit& hit) const { return Start + Direction * hit.Distance; }
    };

    void Awake() override;
    void FixedUpdate() override;

    std::optional<TeleportDestination> TraceArc(const Vector3& origin, const Vector3& velocity);
    void ShowPath();

    std::optional<TeleportDestination> Land(const Sweep& sweep, const RaycastHit& hit, const Vector3& origin);
    std::optional<TeleportDestination> SearchForValidSpot(const Vector3& searchDir, const Vector3& searchStart,
                                                          float castRadius);
    std::optional<TeleportDestination> GetDestinationFromCastHit(const Sweep& sweep, const RaycastHit& hit) const;
    /// What keeps a head from standing close: everything fixed, or only a door.
    enum class Crowding { Fixed, Doors };
    /// The spot found before a wall, or the nearest one back along the floor towards the origin where the eyes keep
    /// clear of what stands about them.
    TeleportDestination KeepHeadClear(const TeleportDestination& spot, const Vector3& origin, Crowding crowding);
    /// Something fixed, or hung on a joint, stands within the head's clearance of the eyes; or, for doors only, a
    /// leaf that swings on a hinge.
    bool HeadIsCrowded(const Vector3& eyes, Crowding crowding);
    /// m from the feet to the top of the head, as the player stands now.
    float BodyHeight() const;
    bool CanPlayerStandHere(const Vector3& position, float castRadius);
    bool SphereInsideCollider(const Vector3& center, float radius);
    std::optional<RaycastHit> TeleportCastSphere(const Sweep& sweep, float distance);
    QueryFilter BodyFilter() const;
    bool FilterTeleportOverlaps() const;
    bool IgnoreColliderTeleportCast(const Collider& collider) const;
    bool IsHeld(const Collider& collider) const;

    std::optional<TeleportDestination> destination;
    Ref<TeleportNavigation> teleportNavigation;
    Ref<PlayerRig> rig;
    bool displayActive = false;
    /// The marker jumps to its next place, rather than gliding there.
    bool positionMarkerInvalidated = true;
    std::vector<Vector3> targetingVertexList;
    Window<Vector3> handForwardWindow{10};
    std::vector<RaycastHit> hitsCache;
    std::vector<Ref<Collider>> overlapCache;
};

}
