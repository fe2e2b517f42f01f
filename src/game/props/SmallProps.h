#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {

/// Beside a TeleportTool: one step after it wakes, stands the player on this object, facing its way.
class RecenterPlayerOnAwake final : public Component {
    void Awake() override;
    void FixedUpdate() override;

    int awakeFrame = 0;
};

/// These two name a prop in scene data, and do nothing.
class CloneTimerPickup final : public Component {};
class Maw final : public Component {};

}
