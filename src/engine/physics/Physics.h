#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"

namespace vessen::inline engine {

/// Both lie between FixedUpdateComponents and FixedUpdateRoutines.
namespace Phase {
inline constexpr std::string_view PhysicsStep = "PhysicsStep";
inline constexpr std::string_view PhysicsCallbacks = "PhysicsCallbacks";
}

enum class QueryTriggers { Collide, Ignore };

struct QueryFilter {
    /// Without it, every layer but "IgnoreRaycast".
    std::optional<LayerMask> Mask;
    QueryTriggers Triggers = QueryTriggers::Collide;
    /// Asks the world that this scene's bodies are in, in place of the shared one.
    Ref<Scene> In;
};

struct RaycastHit {
    Ref<Collider> HitCollider;
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;  ///< m along the cast
};

/// Moving the first collider so far in this direction parts the two.
struct Penetration {
    Vector3 Direction;
    float Distance = 0.0f;
};

/// Queries see colliders where the last step, their creation or SyncTransforms left them. Directions may have any
/// length. The forms that take a list refill it: casts nearest first, overlaps oldest collider first.
namespace Physics {

/// m/s².
Vector3 Gravity();
void SetGravity(const Vector3& value);

/// A ray does not see a collider that it starts in.
std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                  const QueryFilter& filter = {});
void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                const QueryFilter& filter = {});
/// A collider that the shape starts in is skipped by the single forms, and listed with distance 0 and point (0, 0, 0).
std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                     float maxDistance = Infinity, const QueryFilter& filter = {});
void SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, const QueryFilter& filter = {});
/// The two points are the centres of the capsule's ends.
std::optional<RaycastHit> CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                      const Vector3& direction, float maxDistance = Infinity,
                                      const QueryFilter& filter = {});
void CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                    float maxDistance, std::vector<RaycastHit>& hits, const QueryFilter& filter = {});

void OverlapSphere(const Vector3& center, float radius, std::vector<Ref<Collider>>& found,
                   const QueryFilter& filter = {});
void OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius, std::vector<Ref<Collider>>& found,
                    const QueryFilter& filter = {});
void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                std::vector<Ref<Collider>>& found, const QueryFilter& filter = {});

/// With the colliders' objects at the given poses. Empty when they do not overlap.
std::optional<Penetration> ComputePenetration(const Collider& first, const Vector3& firstPosition,
                                              const Quaternion& firstRotation, const Collider& second,
                                              const Vector3& secondPosition, const Quaternion& secondRotation);

/// No contacts and no trigger events between the two, for as long as both exist.
void IgnoreCollision(Collider& first, Collider& second, bool ignore = true);
/// The matrix starts as "Assets/Settings/Physics.json" has it.
void IgnoreLayerCollision(int first, int second, bool ignore = true);
/// The layers that this one meets.
LayerMask CollisionMask(int layer);

/// Lets queries see the transforms as they are now. What was moved jumps there, pushing nothing.
void SyncTransforms();
/// Steps the world that a scene's bodies are in, and makes its callbacks: for scenes with local physics.
void Simulate(Scene& scene, float seconds);
/// The same for the shared world.
void Simulate(float seconds);
/// Whether each fixed step steps the shared world. It does at first.
bool AutoSimulation();
void SetAutoSimulation(bool value);

/// Real seconds that the shared world's last step took, without its callbacks. Not for gameplay.
double LastStepSeconds();
/// Of every body's pose, velocity and sleep, in all worlds.
uint64_t StateHash();

}

}
