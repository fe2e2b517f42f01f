#pragma once

#include "engine/scene/Component.h"
#include "game/economy/ResourceFlavor.h"

namespace vessen::inline game {

/// Shows a unit arriving in the stockpile.
class FruitChute final : public Component {
public:
    Ref<Transform> FruitSpawn;

    static void Describe(TypeInfo<FruitChute>& type);

    /// Drops a copy of the kind's template that touches nothing and lasts a second.
    void SendFruit(ResourceFlavor flavor) const;
};

}
