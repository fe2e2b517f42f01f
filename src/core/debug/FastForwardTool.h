#pragma once

#include "core/harness/VessenCoreSettings.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {
class SpriteRenderer;
}

namespace vessen::inline core {

/// While the player holds the main hand's thumbstick down, the game runs as fast as it can.
class FastForwardTool final : public Component {
public:
    static void Describe(TypeInfo<FastForwardTool>& type);

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void Restore();

    Ref<SpriteRenderer> sprite;
    VessenCoreSettings::TimeScaleOptions prevTimeScale = VessenCoreSettings::TimeScaleOptions::Normal;
    /// Only a press of its own is undone, so a speed chosen elsewhere survives a stray release.
    bool pressed = false;
};

}
