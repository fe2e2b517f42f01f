#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {

class FloorCollisionCallbacks;

/// A component that answers to falling on the floor.
class IHitFloor {
public:
    virtual ~IHitFloor() = default;
    virtual void HitFloor(FloorCollisionCallbacks& floor) = 0;
};

/// Makes its collider a floor: tells every IHitFloor on and below a body that lands on it.
class FloorCollisionCallbacks final : public Component {
public:
    bool PlaySoundOnResourceDestroy = true;

    static void Describe(TypeInfo<FloorCollisionCallbacks>& type);

private:
    void OnCollisionEnter(const Collision& collision) override;

    std::vector<Ref<IHitFloor>> fallen;
};

}
