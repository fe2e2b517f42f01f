#pragma once

#include "game/economy/HarvesterPort.h"

namespace vessen::inline game {

/// A tool that banks a collector's fruit for as long as it is docked there. It needs a DockToCollector beside it.
class AutoHarvester final : public Component {
public:
    void OnDock(HarvesterPort& port);

private:
    void Awake() override;
    void SetPumping(bool pumping) const;

    Ref<FruitCollector> collector;
};

}
