#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/simulation/BroadPhase.h"
#include "engine/physics/simulation/Manifold.h"

namespace vessen::inline engine::simulation {

/// What a step has to tell the components. It holds only references, so a callback may change anything.
class Events {
public:
    enum class Moment { Enter, Stay, Exit };

    Events();
    /// A stay that nobody listens for is dropped.
    void Add(const Pair& pair, Pair::Touch touch, Moment moment, const Manifold* manifold);
    void Deliver();

private:
    struct Entry {
        Pair::Touch Touch;
        Moment When;
        std::pair<uint32_t, uint32_t> Epochs;
        /// As the pair's first sees it.
        Collision Seen;
    };

    void Tell(const Entry& entry, const Collision& seen);

    std::vector<Entry> entries;
    std::vector<Ref<Component>> listeners;
};

}
