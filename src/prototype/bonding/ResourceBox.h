#pragma once

#include "core/input/InputMachine.h"
#include "game/economy/Resource.h"
#include "utilities/materials/MaterialPropertyOverride.h"

namespace vessen::inline prototype {

enum class ResourceSize { None, Small, Large };
VESSEN_ENUM(ResourceSize, None, Small, Large);

/// A resource whose lit colour, once struck, spreads through the boxes listed as bonded to it, one every half second.
class ResourceBox final : public Resource {
public:
    static constexpr float SpreadSeconds = 0.5f;

    ResourceSize Size = ResourceSize::None;
    engine::Color Color = engine::Color::White;
    engine::Color LitColor = engine::Color::White;
    std::vector<Ref<ResourceBox>> BondedTo;

    static void Describe(TypeInfo<ResourceBox>& type);

    bool IsLit() const { return isLit; }
    void UpdateVisuals();
    /// On the engine's runner: lights this box, then each listed box in turn, depth first. A lit box ends at once.
    Routine StartFlame();

private:
    void Awake() override;

    bool isLit = false;
    std::shared_ptr<ShaderPropertyValue> colorOverride;
    Ref<MaterialPropertyOverride> materialOverride;
};

/// For developers: the T key sets the box on its object alight.
class TestFlame final : public Component {
public:
    static void Describe(TypeInfo<TestFlame>&) {}

private:
    void Start() override;
    void FixedUpdate() override;

    core::InputMachine<Keyboard> keyboard;
};

}
