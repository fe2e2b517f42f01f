/*
 * Enters its object and the listed components into the IdentityManager on waking, and on
 * destruction takes back only the entries that still belong to them. An IdentityManager must exist
 * when Awake runs, whereas OnDestroy does nothing if it has already gone.
 */
#include "core/serialization/ComponentIdentities.h"

#include "core/serialization/IdentityManager.h"

namespace vessen::inline core {

VESSEN_REGISTER(ComponentIdentities);

void ComponentIdentities::ComponentIdentity::Describe(TypeInfo<ComponentIdentity>& type) {
    type.Field("Identity", &ComponentIdentity::Identity).Field("Component", &ComponentIdentity::Component);
}

void ComponentIdentities::Describe(TypeInfo<ComponentIdentities>& type) {
    type.Field("GameObjectIdentity", &ComponentIdentities::GameObjectIdentity)
        .Field("Components", &ComponentIdentities::Components);
}

void ComponentIdentities::Awake() {
    IdentityManager& registry = *IdentityManager::Instance();
    registry.Register(GameObjectIdentity, GetGameObject());
    for (const auto& [identity, component] : Components)
        registry.Register(identity, component);
}

void ComponentIdentities::OnDestroy() {
    const auto registry = IdentityManager::Instance();
    if (!registry)
        return;
    const auto release = [&](const std::string& identity, Ref<Object> object) {
        // Register may have refused this pair, so the object is released only if it is what the
        // identity finds. The true keeps a missing entry from being logged as an error.
        if (registry->GetObject(identity, true) == object)
            registry->Release(object);
    };
    release(GameObjectIdentity, GetGameObject());
    for (const auto& [identity, component] : Components)
        release(identity, component);
}

}
