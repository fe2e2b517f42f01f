#pragma once

#include "engine/ui/EventSystem.h"

namespace vessen::inline core {

/// Handles interface input once in every fixed step, in place of once a frame, so that it replays like all else.
class FixedUpdateEventSystem final : public EventSystem {
    void FixedUpdate() override;
    void Update() override {}
};

}
