/*
 * Swaps a new plant's static mesh for an animated one and back again. OnPlant shows the skinned
 * mesh, picks a random grow-in variant and waits for the animator's state signal, which swaps the
 * meshes back.
 */
#include "game/plants/PlantAnimations.h"

#include "engine/animation/Animator.h"
#include "game/economy/RandomManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(PlantAnimations);

void PlantAnimations::Describe(TypeInfo<PlantAnimations>& type) {
    type.Field("GrowInAnimations", &PlantAnimations::GrowInAnimations)
        .Field("StaticMesh", &PlantAnimations::StaticMesh)
        .Field("SkinnedMesh", &PlantAnimations::SkinnedMesh)
        .Field("DisableWhileAnimating", &PlantAnimations::DisableWhileAnimating);
}

void PlantAnimations::OnPlant() {
    ShowAnimating(true);
    Animator& animator = *SkinnedMesh->GetComponent<Animator>();
    animator.SetInteger("RandIndex", RandomManager::Instance().PlantAnimationRandom.Range(0, GrowInAnimations));
    onGrownIn = animator.OnStateEnter.Subscribe(this, [this] {
        ShowAnimating(false);
        // Dropped at the first signal, so states entered later do not swap anything.
        onGrownIn = {};
    });
}

void PlantAnimations::ShowAnimating(bool animating) {
    StaticMesh->SetActive(!animating);
    SkinnedMesh->SetActive(animating);
    // This one may be left unset; the two meshes may not.
    if (DisableWhileAnimating)
        DisableWhileAnimating->SetEnabled(!animating);
}

}
