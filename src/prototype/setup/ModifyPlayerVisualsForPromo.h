#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline prototype {

/// Dresses the player for filming the promotional room: hands of one colour, no length selector, no heads-up display.
class ModifyPlayerVisualsForPromo final : public Component {
public:
    std::vector<Ref<Renderer>> HandRenderers;
    Color HandColor = Color::White;
    Ref<GameObject> HUDGameObject;

    static void Describe(TypeInfo<ModifyPlayerVisualsForPromo>& type);

private:
    void OnEnable() override;
    void Update() override;

    PropertyBlock properties;
};

}
