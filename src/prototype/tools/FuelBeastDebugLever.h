#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline prototype {

/// For developers: pulling the lever beside it puts the fuel beast of the loaded scenes straight into a stage.
class FuelBeastDebugLever final : public Component {
public:
    int Stage = 0;

    static void Describe(TypeInfo<FuelBeastDebugLever>& type);

private:
    void Awake() override;
};

}
