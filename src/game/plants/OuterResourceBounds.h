#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {

/// On the collider around the world. Of what is thrown out, seeds return to the wallet and fruit is lost.
class OuterResourceBounds final : public Component {
    void OnCollisionEnter(const Collision& collision) override;
    void Discard(GameObject& thrown);

    /// A body may strike more than once before it goes.
    std::vector<Ref<GameObject>> discarded;
};

}
