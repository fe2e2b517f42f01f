#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Animator;
class Material;
class Renderer;
}

namespace vessen::inline core {

/// A clone's coming and going: a shell of light grows over its body, and the body is swapped in or out beneath it.
class AssistantTransitionController final : public Component {
public:
    bool IsTransitioningOut = false;
    /// Reads "_Shell".
    Ref<Material> TransitionMaterial;
    /// The burst as the clone becomes solid.
    Ref<GameObject> ParticlesPrefab;
    /// The rigid parts of the body.
    std::vector<Ref<Renderer>> BodyRenderers;
    Ref<Transform> ParticleSpawnPosition;
    /// Its states "TransitionIn" and "TransitionOut" move Shell and call the four moments below.
    Ref<engine::Animator> Animator;
    /// How much of the body the shell covers, 0 to 1.
    float Shell = 0.0f;

    static void Describe(TypeInfo<AssistantTransitionController>& type);

    void StartTransitionInEffect();
    void StartTransitionOutEffect(std::function<void()> onComplete);

    void OnFieldsChanged() override;

private:
    enum class Look { Body, Shell, Both };

    void Awake() override;
    void Play(std::string_view state, Look look);
    void Show(Look look) const;

    void OnTransitionInOpaque();
    void OnTransitionInComplete();
    void OnTransitionOutOpaque() { Show(Look::Shell); }
    void OnTransitionOutComplete();

    /// One for each part.
    std::vector<Ref<Material>> baseMaterials;
    std::function<void()> transitionOutCompleteAction;
};

}
