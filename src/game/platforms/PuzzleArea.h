#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {
class RealPlayer;
}

namespace vessen::inline game {

/// A trigger over a room's working area, which tells when the player's own head comes and goes.
class PuzzleArea final : public Component {
public:
    Signal<Ref<RealPlayer>> OnPlayerEnter, OnPlayerExit;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}
