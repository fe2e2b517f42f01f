#pragma once

#include "core/audio/FmodAudio.h"
#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/math/Curve.h"
#include "game/bonding/RecipeCollection.h"
#include "utilities/physics/CollisionTracker.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Animator;
class ParticleSystem;
}

namespace vessen::inline kappel {
class KVRInteractable;
class KVRLever;
}

namespace vessen::inline game {

/// The cooker. At a pull of its lever it destroys what floats in its bowl, and launches what the recipes make of that.
class TransmutationStation final : public CoroutineBehaviour {
public:
    Ref<game::RecipeCollection> RecipeCollection;
    float CookTimeBeats = 8.0f;
    float LidClosedHeight = 0.843f;  ///< m, local
    float LaunchVelocity = 6.0f;     ///< m/s
    float LaunchAngle = 45.0f;       ///< degrees above its forward direction
    Ref<Transform> Lid;
    Ref<KVRLever> Lever;
    Ref<Animator> OutputLidAnimator;
    Ref<Collider> Trigger;
    Ref<Transform> AttractionLocation, OutputSpawnLocation;
    /// m/s² by metres.
    Curve AttractionForceToCenterByDistance;
    /// Moves the lid: 0 is open, 1 closed.
    SpringFloat TransmuteEffectSpring{10.0f, 1.0f};
    Ref<ParticleSystem> SmokeEmitter;

    TransmutationStation();
    static void Describe(TypeInfo<TransmutationStation>& type);

    std::vector<ResourceFlavor> OutputsFromRecipe(const MoleculeBlueprint& blueprint) const;
    static void EnableCollisions(const Rigidbody& body1, const Rigidbody& body2, bool enable);

private:
    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Attract(Rigidbody& body);
    void MoveLid();
    Routine StartCook();
    Routine Transmute();
    Routine Launch(ResourceFlavor flavor);
    void ShowFailure();

    CollisionTracker hovering;
    float lidStartHeight = 0.0f;
    EventInstance cookingSound;
    std::optional<float> overrideLidHeight;
    int numFailedRecipes = 0;
    bool hasCookedValidRecipe = false, shownHelp = false;
    std::vector<Ref<Rigidbody>> floating;
    std::vector<Ref<KVRInteractable>> handles;
};

}
