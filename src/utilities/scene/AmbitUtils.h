#pragma once

#include "engine/scene/Scene.h"
#include "engine/system/Process.h"

namespace vessen::inline engine {
class Camera;
class Rigidbody;
}

namespace vessen::inline utilities::AmbitUtils {

/// How logs name an object: "(Main)/PlayerRig/RightHand:PlayerHand", or "null-reference".
std::string GetPathString(const Object* object);
std::string GetPathString(const Object& object);
template <class T>
std::string GetPathString(const Ref<T>& object) {
    return GetPathString(FindObject(object.Id()));
}
/// The same without a component's class.
std::string GetPath(Ref<GameObject> object);
std::string GetPath(Ref<Transform> node);
/// The names below the parent down to the child, joined by "/".
std::string GetRelativePath(const Transform& parent, const Transform& child);
/// The names from the root down.
std::vector<std::string> GetHierarchyPath(const Transform& node);

void PrintWorldTransform(const Transform& node);
void PrintAmbitObjectsAllocated();
template <class Range>
void PrintOnLines(const Range& sequence, std::string_view prepend = {}) {
    for (const auto& element : sequence)
        Log::Info("{}{}", prepend, element);
}

inline std::string GetAssetPathSafe(const Object&) {
    return "[editor-only value]";
}
inline bool IsPrefabAsset(const GameObject& object) {
    return !object.GetScene();
}

enum class PathType { AssetsRelative, ProjectRelative };
/// The scene's path without its extension.
std::string GetAssociatedDataFolder(const Scene& scene, PathType pathType);

/// A copy of the list, so the walk may change the hierarchy.
inline std::vector<Ref<Transform>> GetChildren(const auto& holder) {
    return holder.GetTransform().Children();
}
/// The first of that name anywhere below the parent, depth first.
Ref<Transform> FirstChildOrDefault(const Transform& parent, std::string_view name);

template <class T>
std::vector<Ref<T>> GetComponentsInChildren(Ref<Scene> scene, Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    if (scene)
        engine::detail::SearchScene<T>(*scene, inactive, engine::detail::TakeAll<T>{found});
    return found;
}

template <class T>
Ref<T> GetComponentInChildren(Ref<Scene> scene, Inactive inactive = Inactive::Skip) {
    const std::vector<Ref<T>> found = GetComponentsInChildren<T>(scene, inactive);
    return found.empty() ? nullptr : found.front();
}

/// The enabled ones.
std::vector<Ref<Collider>> GetActiveColliders(const GameObject& object);
std::vector<Ref<Collider>> GetActiveCollidersInChildren(const GameObject& object);
void EnableCollisions(const Rigidbody& body1, const Rigidbody& body2, bool enable);

bool PointInFrustum(const Camera& camera, const Vector3& worldPosition);
/// Moves the target to where scaling about the pivot would put it. Its own scale stays.
void ScaleAround(Transform& target, const Vector3& pivotWorld, const Vector3& scale);

/// Waits for an outside program and kills it at the timeout. Empty lines are dropped from what it printed.
ProcessResult RunProcess(const ProcessStartInfo& startInfo, bool captureOutput, bool suppressTimeoutError,
                         int timeoutMs);

}

namespace vessen::inline utilities::AnimationCurveExtensions {

inline float Duration(const Curve& curve) {
    return curve.Keys().empty() ? 0.0f : curve.Keys().back().Time;
}

}
