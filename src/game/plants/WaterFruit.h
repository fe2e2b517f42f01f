#pragma once

#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

/// A drop that cannot be carried: a hand or a blade bursts it. A toothpick that it strikes catches it on an end.
class WaterFruit final : public Component {
public:
    /// Copied where it bursts.
    Ref<GameObject> ExplodePrefab;
    Ref<KVRInteractableItem> Interactable;
    Ref<engine::Collider> Collider;
    /// Off while it hangs in its pouch.
    bool ExplodeOnGrab = true;

    static void Describe(TypeInfo<WaterFruit>& type);

    /// Bursts, unless it is still hanging.
    void OnGrab();

private:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}
