#pragma once

#include "engine/physics/simulation/Space.h"

namespace vessen::inline engine::simulation {

/// The run's physics worlds: the shared one, and one for each scene with local physics.
class Spaces {
public:
    Laws Rules;
    Space Shared{Rules};
    bool AutoSimulation = true;
    double LastStepSeconds = 0.0;
    /// What a query without a mask sees.
    LayerMask DefaultQueryMask;

    Spaces();
    Space& Of(Ref<Scene> scene);
    void SetLayersMeet(int first, int second, bool meet);
    void StepShared(float seconds);
    void DropUnloaded();

    template <class F>
    void ForEach(const F& visit) {
        visit(Shared);
        for (const auto& [scene, space] : local)
            visit(*space);
    }

private:
    std::vector<std::pair<Ref<Scene>, std::unique_ptr<Space>>> local;
};

}
