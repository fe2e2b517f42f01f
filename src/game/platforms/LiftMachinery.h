#pragma once

// The parts of the hub that move with a room.

#include "engine/scene/Component.h"

namespace vessen::inline game {

/// Rolls the lift's two wheels along the edge of the moving room.
class PlatformWheels final : public Component {
public:
    Ref<Transform> LeftWheel, RightWheel;
    float WheelRadius = 0.5f;  ///< m

    static void Describe(TypeInfo<PlatformWheels>& type);

private:
    void FixedUpdate() override;
};

/// In a room: turns the hub's claws as the room's timelines turn these two.
class PlatformLockDrivers final : public Component {
public:
    Ref<Transform> LeftSource, RightSource;

    static void Describe(TypeInfo<PlatformLockDrivers>& type);

private:
    void Update() override;
};

}
