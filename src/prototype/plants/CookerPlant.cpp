/*
 * Cooks dropped resources into one result through a cycle of three states. The trigger feeds
 * Collect, which counts a resource into the pot and destroys it; FixedUpdate starts cooking once
 * the lid is shut on something, and hands over to the Launch coroutine when the time is up. Launch
 * judges the recipe, throws out the result, empties the pot and returns to Ready. The pot's counts
 * are shared by the display, the recipe test and the start condition, so the text is rewritten
 * after each change.
 */
#include "prototype/plants/CookerPlant.h"

#include "core/audio/FmodAudio.h"
#include "core/coroutines/WaitUtils.h"
#include "engine/animation/Timeline.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/ResourcePrefabs.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(CookerPlant);
VESSEN_REGISTER_AS(CookerPlant::ResourceRecipe, "CookerPlantResourceRecipe");
VESSEN_REGISTER_AS(CookerPlant::Params, "CookerPlantParams");

void CookerPlant::ResourceRecipe::Describe(TypeInfo<ResourceRecipe>& type) {
    type.Field("Ingredients", &ResourceRecipe::Ingredients).Field("Result", &ResourceRecipe::Result);
}

void CookerPlant::Params::Describe(TypeInfo<Params>& type) {
    type.Field("IndicatorLightCooking", &Params::IndicatorLightCooking)
        .Field("IndicatorLightReady", &Params::IndicatorLightReady)
        .Field("IndicatorLightLaunching", &Params::IndicatorLightLaunching)
        .Field("LaunchVelocity", &Params::LaunchVelocity)
        .Field("LaunchSpread", &Params::LaunchSpread);
}

void CookerPlant::Describe(TypeInfo<CookerPlant>& type) {
    type.Field("InsideTrigger", &CookerPlant::InsideTrigger)
        .Field("SignalLight", &CookerPlant::SignalLight)
        .Field("Handle", &CookerPlant::Handle)
        .Field("LidHinge", &CookerPlant::LidHinge)
        .Field("LidBody", &CookerPlant::LidBody)
        .Field("Recipe", &CookerPlant::Recipe)
        .Field("IngredientsText", &CookerPlant::IngredientsText)
        .Field("ResultText", &CookerPlant::ResultText)
        .Field("FlashUIGreen", &CookerPlant::FlashUIGreen)
        .Field("FlashUIRed", &CookerPlant::FlashUIRed)
        .Field("UIDirector", &CookerPlant::UIDirector);
}

void CookerPlant::Awake() {
    // Matches the initial state, which is Ready without a call to Enter.
    SignalLight->Properties().SetColor("_EmissionColor", Params::Instance().IndicatorLightReady);
    TriggerStreams::Of(*InsideTrigger).OnEnter.Subscribe(this, [this](Ref<Collider> other) { Collect(*other); });
    WriteIngredients();
    if (ResultText)
        ResultText->SetText("1<voffset=-.5em><size=200%>" + ResourceHelpers::SpriteTag(Recipe.Result) +
                            "</size></voffset>");
    cookingSound = FmodAudio::CreateEvent(FmodEvents::Plants_CookerPlant_Cooking, this, GetTransform().Position());
}

void CookerPlant::OnDisable() {
    cookingSound.Stop();
}

void CookerPlant::Collect(Collider& collider) {
    const Ref<Resource> resource = collider.GetComponentInParent<Resource>();
    // The result appears inside the trigger, so without this test the pot would swallow what it
    // has just made. It stays barred until another result replaces it in lastSpawned.
    if (!resource || &resource->GetGameObject() == lastSpawned.Get())
        return;
    insidePot.Add({1, resource->Flavor});
    // Surplus is still destroyed below, but not counted.
    CapPot();
    Destroy(resource->GetGameObject());
    WriteIngredients();
}

// Limits just the flavours that the recipe lists. If it asks for 2 and a third arrives, the count
// goes to 3 and back to 2.
void CookerPlant::CapPot() {
    for (const ResourceAmount& ingredient : Recipe.Ingredients)
        insidePot.Set(ingredient.Flavor, std::min(insidePot[ingredient.Flavor], ingredient.Number));
}

void CookerPlant::WriteIngredients() {
    if (!IngredientsText)
        return;
    std::string text;
    for (const ResourceAmount& ingredient : Recipe.Ingredients)
        text += fmt::format("{}/{}{}\n", insidePot.GetRounded(ingredient.Flavor), ingredient.RoundedNumber(),
                            ResourceHelpers::SpriteTag(ingredient.Flavor));
    IngredientsText->SetText(text);
}

// Equality is enough because CapPot stops a count from passing the recipe's number. Only listed
// flavours are compared, and a recipe without ingredients is satisfied at once.
bool CookerPlant::IsSatisfied() const {
    return std::ranges::all_of(Recipe.Ingredients, [this](const ResourceAmount& ingredient) {
        return insidePot.GetRounded(ingredient.Flavor) == ingredient.RoundedNumber();
    });
}

void CookerPlant::Enter(State next, const Color& light) {
    state = next;
    lastChangedStates = Time::Now();
    SignalLight->Properties().SetColor("_EmissionColor", light);
}

void CookerPlant::FixedUpdate() {
    const Params& params = Params::Instance();
    if (state == State::Ready) {
        int units = 0;
        for (const ResourceAmount& amount : insidePot)
            units += amount.RoundedNumber();
        // An empty pot does not cook, however the lid lies. The angle rises towards shut: at -10
        // degrees the lid is open, at -1 it is closed.
        if (units < 1 || LidHinge->Angle() < LidClosedAngle)
            return;
        Enter(State::Cooking, params.IndicatorLightCooking);
        // Grabbing is forbidden before the hands are taken off, so that none can take hold again.
        // The kinematic lid then stays shut until Launch frees it.
        Handle->CanBeGrabbed = false;
        Handle->DetachAllHands();
        LidBody->SetKinematic(true);
        FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Started, GetTransform().Position());
        cookingSound.Start();
    } else if (state == State::Cooking && Time::Now() - lastChangedStates > CookSeconds) {
        cookingSound.Stop();
        // Set before the coroutine starts, so the next fixed step cannot start a second launch. No
        // branch here handles Launching; Launch itself leads back to Ready.
        state = State::Launching;
        StartCoroutine(Launch());
    }
}

// IgnoreCollision takes the opposite sense, hence the negation. Every collider of the object is
// paired with every one of the lid.
void CookerPlant::SetLidCollisions(GameObject& launched, bool collide) {
    for (const Ref<Collider>& ours : launched.GetComponentsInChildren<Collider>())
        for (const Ref<Collider>& lid : LidBody->GetComponentsInChildren<Collider>())
            Physics::IgnoreCollision(*ours, *lid, !collide);
}

Routine CookerPlant::Launch() {
    const Params& params = Params::Instance();
    SignalLight->Properties().SetColor("_EmissionColor", params.IndicatorLightLaunching);
    FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Ready, GetTransform().Position());
    // Taken once, before the pause, so the flash on the display and the object thrown out agree.
    const bool satisfied = IsSatisfied();
    if (UIDirector) {
        UIDirector->Director().SetTimeline(satisfied ? FlashUIGreen : FlashUIRed);
        UIDirector->Play();
    }
    co_await WaitUtils::WaitForSecondsFixed(1.0f);

    // Forces do not move a kinematic body, so the lid has to be freed before it is thrown.
    LidBody->SetKinematic(false);
    const Ref<GameObject> prefab =
        satisfied ? ResourceHelpers::GetPrefab(Recipe.Result) : ResourcePrefabs::Params::Instance().Mush;
    // Stored at once, since Collect compares against it when the new object meets the trigger.
    lastSpawned = Instantiate(prefab, {.Position = InsideTrigger->GetTransform().Position(), .Rotation = Quaternion()});
    const float launchSpeed = static_cast<float>(params.LaunchVelocity);
    // A velocity change ignores mass, so light and heavy results leave alike: at the default 4,
    // that is 4 m/s up and 0.5 m/s forward.
    if (const Ref<Rigidbody> body = lastSpawned->GetComponentInParent<Rigidbody>())
        body->AddForce(Axis::Up * launchSpeed + GetTransform().Forward() * 0.5f, ForceMode::VelocityChange);
    SetLidCollisions(*lastSpawned, true);
    const float lidMass = LidBody->Mass();
    // The heavy lid is hardly slowed by what it hits on the way up, while its own velocity change
    // does not depend on mass. The saved mass is put back after the quarter second below.
    LidBody->SetMass(1000.0f);
    LidBody->AddForceAtPosition(Axis::Up * launchSpeed, LidBody->Position(), ForceMode::VelocityChange);
    insidePot.Clear();
    WriteIngredients();
    FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Toss, GetTransform().Position());
    // Sent after the pot is cleared, so a listener that reads InsidePot finds it empty.
    OnCreateResult.Emit(lastSpawned->GetComponentInChildren<Resource>());
    co_await WaitUtils::WaitForSecondsFixed(0.25f);

    LidBody->SetMass(lidMass);
    Handle->CanBeGrabbed = true;
    Enter(State::Ready, params.IndicatorLightReady);
    // The result may have been destroyed during the wait.
    if (lastSpawned)
        SetLidCollisions(*lastSpawned, false);
}

}
