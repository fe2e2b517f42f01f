/*
 * Keeps a two-way table of identities: db finds an object by its text, reverseDb a text by its
 * object, and Register, Remove and Release change both together. On waking it subscribes to scene
 * loads and registers the savable assets; OnSceneLoad then registers the IdentityBehaviours of a
 * loaded scene. Lookups use the same tables, so an object can be saved by reference only after it
 * was registered.
 */
#include "core/serialization/IdentityManager.h"

#include "core/serialization/IdentityBehaviour.h"
#include "core/serialization/ProfileInstanceManagers.h"
#include "core/serialization/SavableAssets.h"
#include "engine/assets/Assets.h"
#include "engine/reflect/Guard.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline core {

VESSEN_REGISTER(IdentityManager);

void IdentityManager::Describe(TypeInfo<IdentityManager>& type) {
    // ProfileInstanceManagers must go first, so that it can destroy a surplus set before this
    // Awake subscribes and registers the assets.
    type.ExecutionOrder(-20000).ExecuteAfter<ProfileInstanceManagers>();
}

void IdentityManager::Register(const std::string& identity, Ref<Object> object) {
    if (!object)
        return Log::Error("Tried to set the identity of a null object!");
    if (identity.empty())
        return Log::Error("Tried to set the identity of object [{}] to null identity \"\".", object->ToString());
    // An unused identity is the normal case here, so its absence is not logged.
    const Ref<Object> holder = GetObject(identity, true);
    if (holder == object)
        return Log::Error("(IdentityManager.Register) Tried to double-register the object [{}]. Its identity has "
                          "already been registered.",
                          object->ToString());
    if (holder)
        return Log::Error("(IdentityManager.Register) There is already a living object with the identity [{}]. "
                          "Existing object: [{}]. New object: [{}]",
                          identity, holder->ToString(), object->ToString());
    // An object may hold one identity only. A second would overwrite its reverse entry and leave
    // the first text in db, where Release could no longer find it.
    if (IsRegistered(object))
        return Log::Error("(IdentityManager.Register) The object [{}] has multiple identities. It is already "
                          "registered with the identity [{}].",
                          object->ToString(), reverseDb.at(KeyOf(object)));
    if (identity.find("null") != identity.npos)
        Log::Warning("(IdentityManager) Registered an object containing 'null' in its identity. Object [{}] with "
                     "identity [{}].",
                     object->ToString(), identity);
    // Past the checks above, holder is either no object or one destroyed without giving up its
    // identity. Its Id still leads to the stale reverse entry, which would otherwise go on naming
    // a text that now belongs to the new object.
    reverseDb.erase(KeyOf(holder));
    db[identity] = object;
    // The key puts the Id's generation above its index: generation 2 with index 5 gives 2 *
    // 4294967296 + 5 = 8589934597. An entry left by generation 1 of the same index has another key
    // and cannot be mistaken for this object.
    reverseDb[KeyOf(object)] = identity;
}

bool IdentityManager::Remove(const std::string& identity) {
    const auto entry = db.extract(identity);
    if (entry)
        reverseDb.erase(KeyOf(entry.mapped()));
    else
        Log::Error("(IdentityManager.Remove) There is no living object with the identity [{}].", identity);
    return !entry.empty();
}

void IdentityManager::Release(Ref<Object> object) {
    if (const auto entry = reverseDb.extract(KeyOf(object)))
        db.erase(entry.mapped());
}

Ref<Object> IdentityManager::GetObject(const std::string& identity, bool ignoreMissing) const {
    if (const auto found = db.find(identity); found != db.end())
        return found->second;
    if (!ignoreMissing)
        Log::Error("There is no living object with identity [{}]. Details: \n"
                   "Must be in editor mode to get further details.",
                   identity);
    return {};
}

std::optional<std::string> IdentityManager::GetIdentity(Ref<Object> object) const {
    if (!object) {
        Log::Error("Tried to look up the identity of a null object!");
        return {};
    }
    if (const auto found = reverseDb.find(KeyOf(object)); found != reverseDb.end())
        return found->second;

    // From here on the result is none; the host only decides whether the message points to
    // SavableAssets.
    const Component* component = object->As<Component>();
    const GameObject* host = component ? &component->GetGameObject() : object->As<GameObject>();
    if (host && AmbitUtils::IsPrefabAsset(*host))
        Log::Error("The prefab {}[{}] is not registered with an identity. Is the prefab in SavableAssets?",
                   component ? "component " : "", object->ToString());
    else
        Log::Error("The object [{}] is not currently registered with an identity.", object->ToString());
    return {};
}

void IdentityManager::Awake() {
    Log::Info("(IdentityManager) Setting up.");
    Scenes::OnLoaded().Subscribe(this, [this](const LoadedScene& loaded) { OnSceneLoad(*loaded.Which); });
    Resources::Load<SavableAssets>("SavableAssets")->RegisterIdentities(*this);
}

void IdentityManager::OnSceneLoad(const Scene& scene) const {
    for (const Ref<Transform>& root : scene.Roots()) {
        for (const auto& component : root->GetComponentsInChildren<IdentityBehaviour>(Inactive::Include)) {
            // Caught for each component, so that one that throws does not keep the rest of the
            // scene from being registered.
            try {
                // SpawnObject may have registered this component already, and Register would log a
                // second attempt as an error.
                if (!IsRegistered(component))
                    component->RegisterIdentity();
            } catch (...) {
                Log::Error("Couldn't register identity. Exception occurred while registering:");
                LogCaught(component.Get(), "RegisterIdentity");
            }
        }
    }
}

}
