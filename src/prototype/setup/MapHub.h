#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Material;
class Renderer;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline prototype {

/// The map hub's two symbols: once both are lit, the map turns about and gives up its treasure.
class MapHub final : public Component {
public:
    Ref<Material> LitUpSymbols, DarkSymbols;
    Ref<Transform> Rotator;
    std::vector<Ref<Renderer>> LeftSymbol, RightSymbol;
    Ref<KVRInteractableItem> Treasure;

    static void Describe(TypeInfo<MapHub>& type);

    void ActivateLeftSymbol();
    void ActivateRightSymbol();
    bool IsRevealed() const { return activated; }

private:
    void Awake() override;

    void Light(const std::vector<Ref<Renderer>>& symbol, std::string_view sound);
    void TryReveal();

    bool leftActivated = false, rightActivated = false, activated = false;
};

}
