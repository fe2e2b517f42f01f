#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Gives identities to its object and to components that are no IdentityBehaviours.
class ComponentIdentities final : public Component {
public:
    struct ComponentIdentity {
        std::string Identity;
        Ref<engine::Component> Component;

        static void Describe(TypeInfo<ComponentIdentity>& type);
    };

    std::string GameObjectIdentity;
    std::vector<ComponentIdentity> Components;

    static void Describe(TypeInfo<ComponentIdentities>& type);

private:
    void Awake() override;
    void OnDestroy() override;
};

}
