#pragma once

// What keeps a room's things in place while the lift moves it.

#include "engine/scene/Component.h"
#include "utilities/general/ModifierStack.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

/// Holds a loose item still in its room for the length of a ride.
class KinematicDuringPlatformTransition final : public Component {
public:
    Ref<KVRInteractableItem> TargetItem;

    static void Describe(TypeInfo<KinematicDuringPlatformTransition>& type);

private:
    void Awake() override;
    void Hold();
    void LetGo();

    ModifierLayer<bool> kinematicLayer;
};

/// Fixes the joints here and below that hold on to the world to the room instead.
class ParentJointsToPlatform final : public Component {
    void Awake() override;
};

/// Lends a renderer the baked light of the registry's LightmappedPlatformRenderer.
class PlatformLightmapFixer final : public Component {
public:
    Ref<Renderer> ApplyLightmapsTo;

    static void Describe(TypeInfo<PlatformLightmapFixer>& type);

    void Apply();
};

}
