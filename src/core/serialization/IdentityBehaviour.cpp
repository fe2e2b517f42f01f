/*
 * Derives a component's identity from its place in the scene and keeps it in the IdentityManager
 * until the component is destroyed. OnLoaded fills in an empty identity, RegisterIdentity replaces
 * it below a SpawnedPrefab and registers it, and OnDestroy gives it up. IdentityEnabled controls
 * all of this: once it is false, neither RegisterIdentity nor Awake turns it on again.
 */
#include "core/serialization/IdentityBehaviour.h"

#include "core/loading/SceneLoadingManager.h"
#include "core/serialization/CoreUtils.h"
#include "core/serialization/IdentityManager.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline core {
namespace {

/// The name that tells an item from its namesakes: "Lamp", "Lamp#2" ...
template <class T, class Item, class NameOf>
std::string Numbered(const std::vector<Ref<T>>& siblings, const Item& item, const NameOf& nameOf) {
    // Counts only the namesakes before the item, so the first keeps its bare name: in Lamp, Desk,
    // Lamp the last has one earlier namesake and becomes Lamp#2. Reordering namesakes therefore
    // changes the identities derived from them.
    const auto earlier = std::count_if(siblings.begin(), std::ranges::find(siblings, item.Id(), &Ref<T>::Id),
                                       [&](const Ref<T>& other) { return nameOf(*other) == nameOf(item); });
    return earlier == 0 ? nameOf(item) : fmt::format("{}#{}", nameOf(item), earlier + 1);
}

// Climbs to the root and joins the names on the way back: a Lamp under the root Room in the scene
// Home gives Home/Room/Lamp.
std::string PlaceInScene(const Transform& node, const Scene& scene) {
    const Ref<Transform> parent = node.Parent();
    return IdentityBehaviour::CombineIdentity(
        parent ? PlaceInScene(*parent, scene) : scene.Name(),
        Numbered(parent ? parent->Children() : scene.Roots(), node, std::mem_fn(&Transform::Name)));
}

const std::string& ClassName(const Component& component) {
    return component.Class().Name;
}

}

void IdentityBehaviour::Describe(TypeInfo<IdentityBehaviour>& type) {
    type.Field("Identity", &IdentityBehaviour::Identity);
}

std::string IdentityBehaviour::CombineIdentity(std::string_view first, std::string_view second) {
    return fmt::format("{}/{}", first, second);
}

void IdentityBehaviour::OnLoaded() {
    // A copy of a template lies in no scene yet.
    if (const Ref<Scene> scene = GetGameObject().GetScene(); scene && Identity.empty())
        Identity =
            PlaceInScene(GetTransform(), *scene) + ":" + Numbered(GetGameObject().Components(), *this, ClassName);
    OnAfterDeserialize();
}

void IdentityBehaviour::RegisterIdentity() {
    if (!IdentityEnabled)
        return;
    // Inactive hosts count, because SpawnObject registers while the copy is still asleep.
    if (const auto spawned = GetComponentInParent<SpawnedPrefab>(Inactive::Include)) {
        IdentityEnabled = spawned->Identity.has_value();
        if (!IdentityEnabled)
            return;
        const std::string place = AmbitUtils::GetRelativePath(spawned->GetTransform(), GetTransform());
        // Depends only on the spawn's identity, the path and the class, so spawning the same
        // template again under that identity gives the same texts.
        Identity = CombineIdentity(*spawned->Identity, place + ":" + ClassName(*this));
    }
    if (IdentityManager::VerboseLogs)
        Log::Info("Registering IdentityBehaviour [{}][{}] as [{}]", Id().Index, ToString(), Identity);
    if (Identity.empty())
        Log::Error("The component [{}] has no Identity.", ToString());
    else if (const auto registry = IdentityManager::Instance())
        registry->Register(Identity, this);
}

void IdentityBehaviour::Awake() {
    if (!IdentityEnabled)
        return;
    const bool hasRegistry = static_cast<bool>(IdentityManager::Instance());
    if (!hasRegistry)
        Log::Info("(IdentityBehaviour) Couldn't find IdentityManager, from object [{}]. Object identity/saving "
                  "disabled. It is likely that the ProfileInstanceManager does not exist.",
                  ToString());
    IdentityEnabled = hasRegistry && !SceneLoadingManager::IsOutsideProfileInstance(GetGameObject());
}

void IdentityBehaviour::OnDestroy() {
    // Released by object and not by text: if Register refused this component, the text belongs to
    // another object, whose entry must stay.
    if (const auto registry = HasIdentity() ? IdentityManager::Instance() : nullptr)
        registry->Release(this);
}

}
