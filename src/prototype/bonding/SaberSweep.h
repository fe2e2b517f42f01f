#pragma once

#include "prototype/bonding/Bonder.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline prototype {

/// What the sabers share: swept through objects one after another, it bonds each to the one before.
class SaberSweep {
public:
    /// m from the saber's centre, beyond which the last object touched is no longer the next bond's first.
    static constexpr float ForgetDistance = 0.8f;

    /// At the tool's wake-up: the loop follows the tool, and the tool's grabs start and stop the sweep.
    void Attach(Component& tool, Ref<Renderer> blade);
    /// One fixed step. True when it made a bond.
    bool Step(BonderProng& saber, const Transform& centerOfNet, Ref<GameObject> bondPrefab);
    bool IsUsing() const { return currentlyUsing; }

private:
    void Begin(const Component& tool);
    void End();

    bool currentlyUsing = false;
    EventInstance bondingLoop;
    Ref<Renderer> blade;
    Ref<GameObject> firstBondingObject;
};

}
