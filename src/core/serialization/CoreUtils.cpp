/*
 * Copies a template while it is inactive, marks the copy's root with a SpawnedPrefab, places it,
 * registers its identities and only then lets it wake. The mark must be filled in before the
 * registration, because RegisterIdentity reads it to decide whether a component is saved and under
 * which text.
 */
#include "core/serialization/CoreUtils.h"

#include "core/serialization/IdentityBehaviour.h"

namespace vessen::inline core {
namespace {

GameObject& HostOf(Object& object) {
    if (const Component* component = object.As<Component>())
        return component->GetGameObject();
    if (GameObject* host = object.As<GameObject>())
        return *host;
    throw Error("The input must be a scene object or a component, which [{}] is not.", object.ToString());
}

}

VESSEN_REGISTER(SpawnedPrefab);

Ref<Object> CoreUtils::SpawnObject(Ref<Object> prefab, const Vector3& position, const Quaternion& rotation,
                                   const SpawnOptions& options) {
    GameObject& original = HostOf(*prefab);
    const Placement asleep{.Parent = options.Parent, .Active = false};
    const Ref<Component> component = prefab.As<Component>();
    const Ref<Object> instance =
        component ? Ref<Object>(Instantiate(component, asleep)) : Ref<Object>(Instantiate(original, asleep));

    GameObject& copy = HostOf(*instance);
    // A copy of something spawned has one already.
    Ref<SpawnedPrefab> spawned = copy.GetComponent<SpawnedPrefab>();
    if (!spawned)
        spawned = copy.AddComponent<SpawnedPrefab>();
    spawned->SourcePrefab = prefab;
    // Overwrites what a copied SpawnedPrefab brought along, so a copy made without an identity
    // does not register under that of its source.
    spawned->Identity = options.Identity;

    if (options.CoordinateSpace == Space::Self)
        copy.GetTransform().SetLocalPose(position, rotation);
    else
        copy.GetTransform().SetPose(position, rotation);
    // Inactive components must be included, since the whole copy is still asleep here.
    for (const auto& identified : copy.GetComponentsInChildren<IdentityBehaviour>(Inactive::Include))
        identified->RegisterIdentity();
    // The template's own flag decides: a copy of an inactive template stays asleep even without
    // SpawnDisabled.
    if (!options.SpawnDisabled)
        copy.SetActive(original.IsActiveSelf());
    return instance;
}

}
