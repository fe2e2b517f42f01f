#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline kappel {
class KVRInteractable;
}

namespace vessen::inline game {

class FruitCollector;

/// Where tools dock on a collector. They find it by the collider on its object.
class HarvesterPort final : public Component {
public:
    /// Where a docked tool sits.
    Ref<Transform> NozzlePose;
    /// Without one, the collector above it.
    Ref<FruitCollector> Container;

    static void Describe(TypeInfo<HarvesterPort>& type);
    /// Takes a tool out of the hands that hold it, and stops it.
    static void TakeFromHands(KVRInteractable& tool);
    /// Moves a tool to a pose over so many seconds of fixed steps, during which it cannot be grabbed.
    static Routine Glide(Ref<KVRInteractable> tool, Ref<Transform> pose, float seconds);

private:
    void Awake() override;
};

}
