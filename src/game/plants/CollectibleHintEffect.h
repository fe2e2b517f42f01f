#pragma once

#include "engine/effects/ParticleSystem.h"
#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline game {

/// Sparkles that draw the eye to something worth picking up. They pause while it is held, and for a while after.
class CollectibleHintEffect final : public Component {
public:
    Ref<KVRInteractable> Interactable;
    std::vector<Ref<ParticleSystem>> Particles;
    bool PlayOnEnable = true;
    bool PlayAfterDrop = true;
    float PlayAfterDropDelaySeconds = 5.0f;

    static void Describe(TypeInfo<CollectibleHintEffect>& type);

    void Play();
    void Stop();

private:
    void OnEnable() override;
    void Update() override;

    float delay = 0.0f;  ///< s
};

}
