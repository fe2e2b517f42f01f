#pragma once

#include "engine/animation/Marker.h"
#include "engine/scene/Component.h"
#include "engine/xr/XRLoader.h"

namespace vessen::inline core {
class RealPlayer;
}

namespace vessen::inline game {

/// At the outro's end: any marker without data takes the player back to the main menu.
class OutroReturnToMainMenu final : public Component, public INotificationReceiver {
public:
    static void Describe(TypeInfo<OutroReturnToMainMenu>& type);

    void OnNotify(PlayableDirector& origin, const Marker& marker) override;
};

/// The outro is watched, not played: the rigs show no hands, and the headset draws the edges at full detail.
class OutroTweaks final : public Component {
public:
    std::vector<Ref<RealPlayer>> PlayerRigs;

    static void Describe(TypeInfo<OutroTweaks>& type);

private:
    void Awake() override;
    void OnDestroy() override;

    FoveationLevel initialFfrLevel = FoveationLevel::Off;
};

}
