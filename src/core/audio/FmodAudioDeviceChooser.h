#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Keeps the sound on the output that the headset names as its own.
class FmodAudioDeviceChooser final : public Component {
private:
    void Awake() override;
    void Update() override;
    /// True when the headset named another output than last time.
    bool FollowHeadset();

    std::optional<std::string> ovrAudioOutGuidCached;
};

}
