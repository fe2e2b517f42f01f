#pragma once

#include "engine/input/DeviceStates.h"

namespace vessen::inline engine {

struct SimulatedController {
    TrackedPose Pose;
    Vector2 Stick;         ///< -1 to 1; +y is forward
    float Trigger = 0.0f;  ///< 0 to 1
    float Grip = 0.0f;     ///< 0 to 1
    bool Primary = false, Secondary = false, StickClick = false, Menu = false;
    bool Tracked = true;
    bool Connected = true;
};

/// The person in the simulated headset. Poses are in the room, whose origin is the middle of its floor.
struct SimulatedBody {
    static constexpr float PlaySpaceSize = 3.0f;  ///< m, each side
    static constexpr float EyeHeight = 1.6f;      ///< m

    TrackedPose Head{{0.0f, EyeHeight, 0.0f}};
    SimulatedController Left{{{-0.2f, 1.3f, 0.35f}}};
    SimulatedController Right{{{0.2f, 1.3f, 0.35f}}};
    bool HeadConnected = true;
    bool Worn = true;
    bool Focused = true;
};

}
