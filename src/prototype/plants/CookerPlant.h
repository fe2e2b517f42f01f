#pragma once

#include "engine/audio/EventInstance.h"
#include "game/economy/ResourceAmount.h"
#include "game/economy/ResourceCollection.h"
#include "game/plants/PlanterSpot.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline engine {
class HingeJoint;
class Renderer;
class Rigidbody;
class TextBlock;
class Timeline;
}

namespace vessen::inline game {
class FixedUpdatePlayableDirector;
class Resource;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline prototype {

/// A pot with a lid: what is dropped in is cooked by one recipe once the lid is shut, and tossed out as the recipe's
/// result, or as mush when the pot held anything else.
class CookerPlant final : public Component, public IGrowable {
public:
    enum class State { Ready, Cooking, Launching };
    VESSEN_NESTED_ENUM(State, Ready, Cooking, Launching);

    struct ResourceRecipe {
        std::vector<ResourceAmount> Ingredients;
        ResourceFlavor Result{};

        static void Describe(TypeInfo<ResourceRecipe>& type);
    };

    struct Params : ScriptParams<Params> {
        Color IndicatorLightCooking, IndicatorLightReady, IndicatorLightLaunching;
        int LaunchVelocity = 4;  ///< m/s
        int LaunchSpread = 0;

        static void Describe(TypeInfo<Params>& type);
    };

    /// Declared with the recipe's timing; the cook itself lasts CookSeconds of game time.
    static constexpr int CookTimeBeats = 8;
    static constexpr float CookSeconds = 4.0f;
    /// The hinge's angle, in degrees, at or above which the lid counts as shut.
    static constexpr float LidClosedAngle = -2.0f;

    Ref<Collider> InsideTrigger;
    Ref<Renderer> SignalLight;
    Ref<KVRInteractableItem> Handle;
    Ref<HingeJoint> LidHinge;
    Ref<Rigidbody> LidBody;
    ResourceRecipe Recipe;
    Ref<TextBlock> IngredientsText, ResultText;
    Ref<Timeline> FlashUIGreen, FlashUIRed;
    Ref<FixedUpdatePlayableDirector> UIDirector;
    Signal<Ref<Resource>> OnCreateResult;

    static void Describe(TypeInfo<CookerPlant>& type);

    void OnPlant() override {}
    State CurrentState() const { return state; }
    const ResourceCollection& InsidePot() const { return insidePot; }
    /// Every ingredient is there in the recipe's number.
    bool IsSatisfied() const;
    Routine Launch();

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void Enter(State next, const Color& light);
    void Collect(Collider& collider);
    void CapPot();
    void WriteIngredients();
    void SetLidCollisions(GameObject& launched, bool collide);

    EventInstance cookingSound;
    State state = State::Ready;
    double lastChangedStates = 0.0;  ///< s of game time
    Ref<GameObject> lastSpawned;
    ResourceCollection insidePot;
};

}
