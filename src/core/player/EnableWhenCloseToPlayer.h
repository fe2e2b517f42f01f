#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline core {

/// Shows the renderers on and below its object only while the player's head is near.
class EnableWhenCloseToPlayer final : public Component {
public:
    float Distance = 1.5f;  ///< m, along the floor

    static void Describe(TypeInfo<EnableWhenCloseToPlayer>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    std::vector<Ref<Renderer>> renderers;
};

}
