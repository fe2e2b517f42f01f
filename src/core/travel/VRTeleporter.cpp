/*
 * Aims, traces and draws one hand's teleport arc. While shown, every fixed step smooths the hand's
 * aim, follows the arc until something stops it, and keeps a destination only if the player's body
 * fits there. ShowPath then turns that result into colours and spring targets, which the same step
 * moves the marker towards. The destination stays readable after the arc is hidden.
 */
#include "core/travel/VRTeleporter.h"

#include "core/player/PlayerRig.h"
#include "core/travel/TeleportSurfaces.h"
#include "core/travel/TeleportTool.h"
#include "engine/effects/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/xr/SimulatedHeadset.h"

namespace vessen::inline core {
namespace {

constexpr PropertyId ScrollSpeedProperty = "_ScrollSpeed", TintProperty = "_Tint";
/// m: keeps the line and the marker out of the floor.
constexpr float LineLift = 0.002f, MarkerLift = 0.02f;

}

VESSEN_REGISTER(VRTeleporter);

void VRTeleporter::Describe(TypeInfo<VRTeleporter>& type) {
    type.Field("PositionMarker", &VRTeleporter::PositionMarker)
        .Field("PositionMarkerSpring", &VRTeleporter::PositionMarkerSpring)
        .Field("PositionMarkerSpringSize", &VRTeleporter::PositionMarkerSpringSize)
        .Field("AllowTeleportThroughLayers", &VRTeleporter::AllowTeleportThroughLayers)
        .Field("AllowTeleportInsideLayers", &VRTeleporter::AllowTeleportInsideLayers)
        .Field("Angle", &VRTeleporter::Angle)
        .Field("Strength", &VRTeleporter::Strength)
        .Field("ArcRenderer", &VRTeleporter::ArcRenderer)
        .Field("Rendering", &VRTeleporter::Rendering)
        .Field("ArcScrollSpeed", &VRTeleporter::ArcScrollSpeed)
        .Field("PlayerCapsuleRadius", &VRTeleporter::PlayerCapsuleRadius)
        .Field("PlayerCapsuleHeight", &VRTeleporter::PlayerCapsuleHeight)
        .Field("HitColor", &VRTeleporter::HitColor)
        .Field("MissColor", &VRTeleporter::MissColor);
    // A display that the tool switches in its step is thus acted on here in the same step.
    type.ExecuteAfter<TeleportTool>();
}

void VRTeleporter::Awake() {
    PositionMarker->SetActive(true);
    // May find none, and then no layer is ruled out as a landing.
    teleportNavigation = FindObjectOfType<TeleportNavigation>();
    rig = GetComponentInParent<PlayerRig>();
    SimulatedHeadset::SetTeleportArc(StickArc{Strength, Angle, -ArcGravity.y});
}

// The old aims are dropped and the marker flag is set before UpdatePath, which uses both. Tracing
// at once means that Destination already belongs to the new arc when this returns.
void VRTeleporter::ToggleDisplay(bool active) {
    Rendering->SetActive(true);
    ArcRenderer->SetEnabled(active);
    PositionMarker->SetActive(active);
    displayActive = active;
    positionMarkerInvalidated = true;
    if (active) {
        handForwardWindow.Clear();
        UpdatePath();
    }
}

void VRTeleporter::FixedUpdate() {
    Transform& marker = PositionMarker->GetTransform();
    if (displayActive) {
        UpdatePath();
        PositionMarkerSpring.Step(Time::FixedDeltaTime());
        marker.SetPosition(PositionMarkerSpring.CurrentValue);
    } else {
        // Shrinks on while hidden, so that the next arc can grow the marker from nothing.
        PositionMarkerSpringSize.TargetValue = 0.0f;
    }
    PositionMarkerSpringSize.Step(Time::FixedDeltaTime());
    // The spring swings past zero, which would show the marker inside out.
    marker.SetLocalScale(Vector3(std::max(PositionMarkerSpringSize.CurrentValue, 0.0f)));
}

void VRTeleporter::UpdatePath() {
    const Transform& hand = GetTransform();
    handForwardWindow.Add(hand.Forward());
    // By default a level hand throws at 45 degrees and 10 m/s, about 7.07 m/s forward and as much
    // up.
    destination =
        TraceArc(hand.Position(), AngleAxis(-Angle, hand.Right()) * Ext::Average(handForwardWindow) * Strength);
    // The search for a spot accepts slightly thinner bodies, about 0.124 m for a radius of 0.125
    // m, so the full radius has the last word.
    if (destination && !CanPlayerStandHere(destination->Position, PlayerCapsuleRadius))
        destination.reset();
    ShowPath();
}

std::optional<TeleportDestination> VRTeleporter::TraceArc(const Vector3& origin, const Vector3& velocity) {
    targetingVertexList.assign(1, origin + Axis::Up * LineLift);
    Vector3 previous = origin;
    // 2 s in steps of 0.08 s make 25 segments; rounding keeps a float quotient just below 25 from
    // losing the last.
    for (int vertex = 1, last = RoundToInt(MaxArcTime / VertexDelta); vertex <= last; ++vertex) {
        const float time = static_cast<float>(vertex) * VertexDelta;
        const Vector3 point = origin + velocity * time + 0.5f * ArcGravity * time * time;
        targetingVertexList.push_back(point + Axis::Up * LineLift);
        // Raised by its radius, the sphere runs with its underside on the arc, so its lowest point
        // at a hit marks the landing.
        const Sweep sweep{previous + Axis::Up * PlayerCapsuleRadius, Normalized(point - previous), PlayerCapsuleRadius};
        if (const std::optional<RaycastHit> hit = TeleportCastSphere(sweep, Distance(previous, point)))
            return Land(sweep, *hit, origin);
        previous = point;
    }
    return {};
}

void VRTeleporter::ShowPath() {
    PositionMarkerSpringSize.TargetValue = destination ? 1.0f : 0.0f;
    // Without a destination the target stays, and the marker shrinks where it last stood.
    if (destination)
        PositionMarkerSpring.TargetValue = destination->Position + destination->Normal * MarkerLift;
    PositionMarker->GetTransform().SetRotation(LookRotation(Axis::Up, Axis::Forward));
    if (std::exchange(positionMarkerInvalidated, false))
        PositionMarkerSpring.CurrentValue = PositionMarkerSpring.TargetValue;

    ArcRenderer->Properties().SetFloat(ScrollSpeedProperty, destination ? ArcScrollSpeed : 0.0f);
    ArcRenderer->Properties().SetColor(TintProperty, destination ? HitColor : MissColor);
    ArcRenderer->SetPositions(targetingVertexList);
}

}
