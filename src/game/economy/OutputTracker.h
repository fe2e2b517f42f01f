#pragma once

#include "engine/scene/Component.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline game {

/// Where a machine reports what it makes, for those who measure it.
class OutputTracker final : public Component {
public:
    /// One event for each delivery.
    Signal<ResourceAmount> ResourceGeneration;
    /// One event for each amount that a nozzle moves to the stockpile.
    Signal<ResourceAmount> ResourceUsagePump;
    bool UsesPump = false;

    static void Describe(TypeInfo<OutputTracker>& type);
};

}
