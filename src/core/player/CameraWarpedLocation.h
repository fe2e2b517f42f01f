#pragma once

#include "core/player/PlayerRig.h"
#include "engine/xr/TrackedPoseDriver.h"

namespace vessen::inline core {

/// On the headset's camera, beside the head: while a recorded run replays, it shows what the recorded head saw.
class CameraWarpedLocation final : public Component {
private:
    void Awake() override;
    void LateUpdate() override;

    Ref<PlayerHead> head;
    Ref<TrackedPoseDriver> trackedPoseDriver;
};

}
