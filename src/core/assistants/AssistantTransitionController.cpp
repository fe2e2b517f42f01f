/*
 * Shows a clone appearing or disappearing by swapping the materials of its body while an animator
 * state plays. A start method sets the first look and starts the state; the later changes come
 * through the methods that Describe registers by name. Appearing goes from the shell alone, to
 * shell and body together, to the body alone. Disappearing shows both and ends by running the
 * caller's action.
 */
#include "core/assistants/AssistantTransitionController.h"

#include "core/assistants/AssistantVisuals.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"

namespace vessen::inline core {
namespace {

constexpr PropertyId ShellProperty = "_Shell";

}

VESSEN_REGISTER(AssistantTransitionController);

void AssistantTransitionController::Describe(TypeInfo<AssistantTransitionController>& type) {
    using Self = AssistantTransitionController;
    type.Field("TransitionMaterial", &Self::TransitionMaterial)
        .Field("ParticlesPrefab", &Self::ParticlesPrefab)
        .Field("BodyRenderers", &Self::BodyRenderers)
        .Field("ParticleSpawnPosition", &Self::ParticleSpawnPosition)
        .Field("Animator", &Self::Animator)
        .Field("Shell", &Self::Shell)
        .Method("OnTransitionInOpaque", &Self::OnTransitionInOpaque)
        .Method("OnTransitionInComplete", &Self::OnTransitionInComplete)
        .Method("OnTransitionOutOpaque", &Self::OnTransitionOutOpaque)
        .Method("OnTransitionOutComplete", &Self::OnTransitionOutComplete);
    // Which picks the back plate's material.
    type.ExecuteAfter<AssistantVisuals>();
}

void AssistantTransitionController::Awake() {
    // Kept in the order of BodyRenderers, because Show pairs the two by index. They have to be
    // taken before the first Show, which replaces the materials on the renderers.
    for (const Ref<Renderer>& part : BodyRenderers)
        baseMaterials.push_back(part->SharedMaterial());
}

void AssistantTransitionController::StartTransitionInEffect() {
    Play("TransitionIn", Look::Shell);
}

void AssistantTransitionController::StartTransitionOutEffect(std::function<void()> onComplete) {
    // Test IsTransitioningOut before calling, as AssistantTool does: a second call replaces the
    // action that is still waiting.
    if (std::exchange(IsTransitioningOut, true))
        Log::Error("(AssistantTransitionController) Already transitioning out.");
    transitionOutCompleteAction = std::move(onComplete);
    Play("TransitionOut", Look::Both);
}

void AssistantTransitionController::Play(std::string_view state, Look look) {
    Show(look);
    // The animator is switched off at the end of a transition, so it has to be switched on again
    // before it can play.
    Animator->SetEnabled(true);
    Animator->Play(state);
}

void AssistantTransitionController::Show(Look look) const {
    for (size_t i = 0; i < BodyRenderers.size(); ++i) {
        // The checked access throws if Awake has not run yet or if renderers were added after it.
        const Ref<Material> base = baseMaterials.at(i);
        if (look == Look::Both)
            BodyRenderers[i]->SetSharedMaterials({base, TransitionMaterial});
        else
            BodyRenderers[i]->SetSharedMaterials({look == Look::Body ? base : TransitionMaterial});
    }
}

void AssistantTransitionController::OnFieldsChanged() {
    // Set through each renderer's own properties, so the transition material that the renderers
    // share is not changed.
    for (const Ref<Renderer>& part : BodyRenderers)
        part->Properties().SetFloat(ShellProperty, Shell);
}

void AssistantTransitionController::OnTransitionInOpaque() {
    Show(Look::Both);
    Instantiate(ParticlesPrefab, {.Position = ParticleSpawnPosition->Position(), .Rotation = IdentityRotation});
}

void AssistantTransitionController::OnTransitionInComplete() {
    Show(Look::Body);
    // The body has its own materials back and nothing is left to animate; Play enables the
    // animator again for the way out.
    Animator->SetEnabled(false);
}

void AssistantTransitionController::OnTransitionOutComplete() {
    // The slot is emptied before the action runs, so a repeated call finds nothing to do. The
    // animator is still used afterwards, so the action must not destroy this object at once;
    // AssistantTool uses Destroy and not DestroyImmediate.
    if (const std::function<void()> action = std::exchange(transitionOutCompleteAction, nullptr))
        action();
    Animator->SetEnabled(false);
}

}
