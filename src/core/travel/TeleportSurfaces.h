#pragma once

#include "core/travel/TeleportDestination.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline core {

/// Says which layers can be landed on. Without one, any floor can.
class TeleportNavigation final : public Component {
public:
    LayerMask TargetLayers;

    static void Describe(TypeInfo<TeleportNavigation>& type);
};

/// The colliders on and below its object stop an arc even while the player holds them.
class BlockTeleporting final : public Component {};

/// What a landing on its object's collider sounds like.
class FootstepMaterial final : public Component {
public:
    AmbitGuid FootstepEvent;

    static void Describe(TypeInfo<FootstepMaterial>& type);
};

/// An arc that meets its object's collider, at any slope, leads to one fixed place and facing.
class TeleportShortcut final : public Component {
public:
    Ref<Transform> Destination;
    /// Fades in, by its "_Alpha", while an arc points here.
    Ref<Renderer> Indicator;
    AmbitGuid FootstepEvent;

    static void Describe(TypeInfo<TeleportShortcut>& type);

    float GetOrientation() const { return TeleportDestination::YawOf(Destination->Forward()); }
    void SetHit() { hit = true; }

private:
    void FixedUpdate() override;

    bool hit = false;
    float activation = 0.0f;
};

}
