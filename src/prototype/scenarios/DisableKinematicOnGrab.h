#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline prototype {

/// Lets a thing that was held still fall freely once it is let go.
class DisableKinematicOnGrab final : public Component {
public:
    static void Describe(TypeInfo<DisableKinematicOnGrab>& type);

private:
    void Awake() override;

    Ref<KVRInteractableItem> interactableItem;
};

}
