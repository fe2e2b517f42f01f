#pragma once

#include "engine/scene/Component.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline engine {
class PlayableDirector;
class TextBlock;
}

namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline prototype {

/// A cabinet that sells one object for a price from the stockpile: pull the lever, and once paid its timeline runs the
/// delivery, which calls Dispense.
class DispenserCabinet final : public Component {
public:
    Ref<KVRLever> Lever;
    Ref<TextBlock> CostDisplay;
    Ref<GameObject> DispensePrefab;
    Ref<Transform> DispenseTransform;
    ResourceAmount DispenseCost;

    static void Describe(TypeInfo<DispenserCabinet>& type);

    /// Delivers one, for the timeline to call.
    void Dispense();
    /// Pays and starts the delivery, unless one is under way. A refused payment does nothing at all.
    void StartDispenseSequence();

private:
    void Awake() override;

    Ref<PlayableDirector> director;
};

}
