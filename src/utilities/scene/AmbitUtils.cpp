/*
 * Helpers for naming objects in logs, walking the hierarchy, switching collisions, testing
 * visibility and running outside programs. They keep no state of their own between calls.
 * GetRelativePath and GetHierarchyPath climb from a node through its parents by recursion, while
 * FirstChildOrDefault goes down. RunProcess has a fixed order: wait, kill at the timeout, wait
 * again, then read the result.
 */
#include "utilities/scene/AmbitUtils.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <ranges>

namespace vessen::inline utilities::AmbitUtils {
namespace {

std::vector<Ref<Collider>> OnlyEnabled(std::vector<Ref<Collider>> colliders) {
    // Only the collider's own switch is tested here, not whether its object is active.
    std::erase_if(colliders, [](const Ref<Collider>& collider) { return !collider->IsEnabled(); });
    return colliders;
}

std::string WithoutEmptyLines(std::string_view text) {
    std::string kept;
    // Every kept line ends in a line break, even when the text's last line had none.
    for (const auto line : std::views::split(text, '\n'))
        if (!line.empty())
            kept.append(line.begin(), line.end()) += '\n';
    return kept;
}

}

std::string GetPathString(const Object* object) {
    return object && object->IsAlive() ? object->ToString() : "null-reference";
}

std::string GetPathString(const Object& object) {
    return GetPathString(&object);
}

std::string GetPath(Ref<GameObject> object) {
    return GetPathString(object);
}

std::string GetPath(Ref<Transform> node) {
    // The backslashes keep the question marks and slash from being read as a trigraph.
    return node ? node->GetGameObject().ToString() : "?\?\?/(null-transform)";
}

std::string GetRelativePath(const Transform& parent, const Transform& child) {
    if (&parent == &child)
        return {};
    // The child must lie below the parent; otherwise the climb passes the root and follows a null
    // parent. Stopping one level early avoids a leading slash: Arm under the parent and Hand under
    // Arm give "Arm/Hand".
    return child.Parent() == &parent ? child.Name() : GetRelativePath(parent, *child.Parent()) + "/" + child.Name();
}

std::vector<std::string> GetHierarchyPath(const Transform& node) {
    std::vector<std::string> names = node.Parent() ? GetHierarchyPath(*node.Parent()) : std::vector<std::string>();
    names.push_back(node.Name());
    return names;
}

void PrintWorldTransform(const Transform& node) {
    Log::Info("Pos: [{}] Rot: [{}] Scl: [{}]  Path: [{}]", node.Position(), node.Rotation(), node.LossyScale(),
              GetPathString(node));
}

void PrintAmbitObjectsAllocated() {
    const std::vector<Object*> objects = Object::All();
    std::vector<std::pair<const ClassInfo*, int>> counts;
    for (const Object* object : objects) {
        const auto known =
            std::ranges::find_if(counts, [&](const auto& entry) { return entry.first == &object->Class(); });
        ++(known == counts.end() ? counts.emplace_back(&object->Class(), 0) : *known).second;
    }
    // Stable, so classes with equal counts keep the order in which they were first met.
    std::ranges::stable_sort(counts, std::greater(), [](const auto& entry) { return entry.second; });

    for (int i = 0; i < 2; ++i)
        Log::Info("{:=<48}", "");
    Log::Info("Total objects: {}", objects.size());
    for (const auto& [type, count] : counts)
        Log::Info("{}: {}", type->Name, count);
}

std::string GetAssociatedDataFolder(const Scene& scene, PathType pathType) {
    std::string_view path = scene.FilePath();
    if (!path.ends_with(Scene::Extension))
        throw Error("Scene path for [{}] is invalid. Scene path: [{}]", scene.Name(), path);
    path.remove_suffix(Scene::Extension.size());
    // "Assets/Maps/Hall" becomes "Maps/Hall". Without a slash find gives npos, and npos + 1 wraps
    // to 0, so the path stays whole.
    return std::string(pathType == PathType::AssetsRelative ? path.substr(path.find('/') + 1) : path);
}

Ref<Transform> FirstChildOrDefault(const Transform& parent, std::string_view name) {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child beats a direct second child.
    for (const Ref<Transform>& child : parent.Children())
        if (const Ref<Transform> found = child->Name() == name ? child : FirstChildOrDefault(*child, name))
            return found;
    return {};
}

std::vector<Ref<Collider>> GetActiveColliders(const GameObject& object) {
    return OnlyEnabled(object.GetComponents<Collider>());
}

std::vector<Ref<Collider>> GetActiveCollidersInChildren(const GameObject& object) {
    return OnlyEnabled(object.GetComponentsInChildren<Collider>());
}

void EnableCollisions(const Rigidbody& body1, const Rigidbody& body2, bool enable) {
    const std::vector<Ref<Collider>> others = body2.GetComponentsInChildren<Collider>();
    for (const Ref<Collider>& first : body1.GetComponentsInChildren<Collider>())
        for (const Ref<Collider>& second : others)
            Physics::IgnoreCollision(*first, *second, !enable);
}

bool PointInFrustum(const Camera& camera, const Vector3& worldPosition) {
    const Vector2 size = camera.PixelSize();
    const View view = camera.GetView(size.x / size.y);
    const Vector4 clip = view.WorldToClip() * Vector4(worldPosition, 1.0f);
    // Comparing with w avoids a division and fails when w is 0 or negative. An orthographic
    // projection has w = 1 behind the camera too, so there the dot product is what tests the
    // front. The near and far planes play no part.
    return std::abs(clip.x) < clip.w && std::abs(clip.y) < clip.w &&
           Dot(worldPosition - view.Position, view.Rotation * Axis::Forward) > 0.0f;
}

void ScaleAround(Transform& target, const Vector3& pivotWorld, const Vector3& scale) {
    // With the pivot at 1 and a scale of 2, a target at 3 goes to 5.
    target.SetPosition(pivotWorld + scale * (target.Position() - pivotWorld));
}

ProcessResult RunProcess(const ProcessStartInfo& startInfo, bool captureOutput, bool suppressTimeoutError,
                         int timeoutMs) {
    constexpr int GraceMs = 500;
    Process process(startInfo, captureOutput);
    if (!process.Wait(timeoutMs)) {
        if (!suppressTimeoutError)
            Log::Error("Process [{}] did not finish within timeout [{}ms]. Killing.", startInfo.Program, timeoutMs);
        process.Kill();
    }
    // A killed process may need a moment to end, so the result is read only after this second
    // wait.
    if (!process.Wait(GraceMs))
        Log::Error("Process [{}] could not be killed [{}ms]. Killing.", startInfo.Program, timeoutMs);
    const ProcessResult& result = process.Result();
    return {WithoutEmptyLines(result.Output), WithoutEmptyLines(result.Errors), result.ExitCode};
}

}
