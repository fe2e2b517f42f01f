#pragma once

#include "engine/physics/Rigidbody.h"

namespace vessen::inline engine {
class MeshRenderer;
}

namespace vessen::inline core {

/// Marks a body that a hand can call from afar. It needs a collider on the layer "Summonable", on or below its object.
class SummonTarget final : public Component {
public:
    /// What lights up while it is aimed at. Left empty, all of its body's.
    std::vector<Ref<MeshRenderer>> Renderers;
    Event<> OnSummon;

    static void Describe(TypeInfo<SummonTarget>& type);

    Ref<Rigidbody> Body();

private:
    void Awake() override;

    Ref<Rigidbody> body;
};

}
