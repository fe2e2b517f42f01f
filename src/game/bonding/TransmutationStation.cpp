/*
 * Runs a cooker as two parts that meet in overrideLidHeight and hovering. Each physics step pulls
 * loose ingredients towards the bowl's centre and moves the lid by a spring. Engaging the lever
 * starts a coroutine that holds the lid shut, waits, turns each body in the bowl into a blueprint,
 * destroys it and collects the outputs of its recipe. The outputs are then launched one after
 * another, or a failure is shown, before the lid follows the lever again.
 */
#include "game/bonding/TransmutationStation.h"

#include "core/coroutines/WaitUtils.h"
#include "core/hud/HelpBubble.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "kappel/controls/KVRLever.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

namespace {

constexpr float BeatSeconds = 0.5f, PauseSeconds = 0.5f, SecondsBetweenOutputs = 0.2f, HintSeconds = 5.0f;
/// The share of its velocity that an ingredient loses each step.
constexpr float Braking = 0.01f;
constexpr int FailuresWithoutHint = 3, SmokePuffs = 5;

// The filter for hovering. The Resource must sit on the same object as the nearest interactable at
// or above the collider, and trigger colliders don't count.
bool IsIngredient(const Collider& collider) {
    const Ref<KVRInteractable> handle = collider.GetComponentInParent<KVRInteractable>();
    return !collider.IsTrigger() && handle && handle->GetComponent<Resource>();
}

std::optional<MoleculeBlueprint> BlueprintOf(const Rigidbody& body) {
    // The compound is looked for first: a Resource found under the same body would otherwise make
    // it a single node without bonds.
    if (const Ref<CombinedObject> compound = body.GetComponentInChildren<CombinedObject>())
        return compound->Graph.ToBlueprint();
    if (const Ref<Resource> resource = body.GetComponentInChildren<Resource>())
        return MoleculeBlueprint{{{resource->Flavor}}, {}};
    return std::nullopt;
}

}

VESSEN_REGISTER(TransmutationStation);

TransmutationStation::TransmutationStation() : hovering(&IsIngredient) {}

void TransmutationStation::Describe(TypeInfo<TransmutationStation>& type) {
    using Self = TransmutationStation;
    type.Extends<CoroutineBehaviour>()
        .Field("RecipeCollection", &Self::RecipeCollection)
        .Field("CookTimeBeats", &Self::CookTimeBeats)
        .Field("LidClosedHeight", &Self::LidClosedHeight)
        .Field("LaunchVelocity", &Self::LaunchVelocity)
        .Field("LaunchAngle", &Self::LaunchAngle)
        .Field("Lid", &Self::Lid)
        .Field("Lever", &Self::Lever)
        .Field("OutputLidAnimator", &Self::OutputLidAnimator)
        .Field("Trigger", &Self::Trigger)
        .Field("AttractionLocation", &Self::AttractionLocation)
        .Field("OutputSpawnLocation", &Self::OutputSpawnLocation)
        .Field("AttractionForceToCenterByDistance", &Self::AttractionForceToCenterByDistance)
        .Field("TransmuteEffectSpring", &Self::TransmuteEffectSpring)
        .Field("SmokeEmitter", &Self::SmokeEmitter);
}

void TransmutationStation::Awake() {
    CoroutineBehaviour::Awake();
    TriggerStreams& bowl = TriggerStreams::Of(*Trigger);
    bowl.OnEnter.Subscribe(this, [this](Ref<Collider> other) { hovering.StartCollision(*other); });
    bowl.OnExit.Subscribe(this, [this](Ref<Collider> other) { hovering.EndCollision(*other); });
    // The lever only starts the coroutine; the lid's movement reads the lever's value separately,
    // in MoveLid.
    Lever->OnEngage.Subscribe(this, [this] { RunCoroutine(StartCook()); });
    cookingSound =
        FmodAudio::CreateEvent(FmodEvents::Plants_CookerPlant_Cooking, this, GetTransform().Position(), GetTransform());
    // The height the lid has in the scene is its open end, so it must be read before the first
    // MoveLid.
    lidStartHeight = Lid->LocalPosition().y;
}

void TransmutationStation::OnDisable() {
    // Stops at once, without the fade that the end of a cook allows.
    cookingSound.Stop(StopMode::Immediate);
}

void TransmutationStation::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    floating.clear();
    // A body with several colliders in the bowl is listed once, or it would be pulled once for
    // each collider. The vector is a member so that its storage is reused between steps.
    for (const Ref<Collider>& collider : hovering.GetColliding())
        if (const Ref<Rigidbody> body = collider->AttachedRigidbody(); body && std::ranges::count(floating, body) == 0)
            floating.push_back(body);
    for (const Ref<Rigidbody>& body : floating)
        Attract(*body);
    MoveLid();
}

void TransmutationStation::Attract(Rigidbody& body) {
    body.GetComponentsInChildren(handles);
    // One held handle exempts the whole body, so a compound in the hand isn't tugged towards the
    // bowl.
    if (std::ranges::any_of(handles, [](const Ref<KVRInteractable>& handle) { return handle->IsGrabbed(); }))
        return;
    const Vector3 toCenter = AttractionLocation->Position() - body.Position();
    const Vector3 pull = Normalized(toCenter) * AttractionForceToCenterByDistance.Evaluate(Length(toCenter));
    // Subtracting gravity lets the body float. Dividing by the step's length makes the braking a
    // fixed share for each step: at 2 m/s a body loses 0.02 m/s, whatever the step. As an
    // acceleration, the pull doesn't depend on mass.
    body.AddForce(pull - body.Velocity() * Braking / Time::FixedDeltaTime() - Physics::Gravity(),
                  ForceMode::Acceleration);
}

void TransmutationStation::MoveLid() {
    // While a cook runs the override wins, so letting go of the lever doesn't open the lid.
    TransmuteEffectSpring.TargetValue = overrideLidHeight.value_or(Lever->CurrentValue);
    TransmuteEffectSpring.Step(Time::FixedDeltaTime());
    Vector3 position = Lid->LocalPosition();
    // The spring can overshoot its target; clamping keeps the lid between its two heights.
    position.y = Lerp(lidStartHeight, LidClosedHeight, Clamp01(TransmuteEffectSpring.CurrentValue));
    Lid->SetLocalPosition(position);
}

Routine TransmutationStation::StartCook() {
    Log::Info("(TransmutationStation) Starting Transmuter Cook");
    overrideLidHeight = 1.0f;
    FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Started, GetTransform().Position());
    cookingSound.Start();
    // The default 8 beats take 4 s.
    co_await WaitUtils::WaitForSecondsFixed(CookTimeBeats * BeatSeconds);
    cookingSound.Stop(StopMode::AllowFadeOut);
    co_await Transmute();
    // Cleared only after Transmute has finished, so the lid stays shut through the launches as
    // well.
    overrideLidHeight.reset();
}

Routine TransmutationStation::Transmute() {
    co_await WaitUtils::WaitForSecondsFixed(PauseSeconds);
    // Read after the waits, so what counts is what lies in the bowl now and not what was there
    // when the lever was pulled. The list is a separate vector, which the destruction below can't
    // disturb.
    const std::vector<Ref<Rigidbody>> bodies = hovering.GetDistinctRigidbodies();
    Log::Info("(TransmutationStation) Starting cooking with {} bodies in the cooker.", bodies.size());
    std::vector<ResourceFlavor> outputs;
    for (const Ref<Rigidbody>& body : bodies) {
        // Destroying one body may take others with it, so each reference is tested before use. A
        // body that is neither compound nor resource stays in the bowl.
        const std::optional<MoleculeBlueprint> blueprint = body ? BlueprintOf(*body) : std::nullopt;
        if (!blueprint)
            continue;
        Log::Info("(TransmutationStation) Cooking molecule blueprint: {}", blueprint->ToDebugString());
        // Each body is matched alone: two loose pieces are two blueprints of one node, not one
        // recipe of two.
        std::ranges::copy(OutputsFromRecipe(*blueprint), std::back_inserter(outputs));
        // Ingredients are used up even if no recipe matched them.
        DestroyImmediate(body->GetGameObject());
    }

    if (outputs.empty()) {
        Log::Info("(TransmutationStation) No outputs found for the given recipe!");
        // An empty bowl gives no smoke and doesn't count as a failed recipe.
        if (!bodies.empty())
            ShowFailure();
        co_await WaitUtils::WaitForSecondsFixed(PauseSeconds);
        co_return;
    }
    // From here on the hint is off for good, however many failures follow.
    hasCookedValidRecipe = true;
    // Each launch is awaited, so three outputs leave 0.2 s apart.
    for (const ResourceFlavor flavor : outputs)
        co_await Launch(flavor);
}

Routine TransmutationStation::Launch(ResourceFlavor flavor) {
    const Ref<GameObject> output = CoreUtils::SpawnPrefab(
        ResourceHelpers::GetPrefab(flavor), OutputSpawnLocation->Position(), OutputSpawnLocation->Rotation());
    output->GetComponent<Resource>()->ForceDestroyOnFloor = true;
    OutputLidAnimator->SetTrigger("OutputLidOpen");
    const Ref<Rigidbody> body = output->GetComponent<Rigidbody>(), lid = Lid->GetComponent<Rigidbody>();
    const float angle = LaunchAngle * DegToRad;
    // At the default 45 degrees and 6 m/s this gives about 4.24 m/s both up and forward. A
    // velocity change ignores mass, so light and heavy outputs start alike.
    body->AddForce((Axis::Up * std::sin(angle) + GetTransform().Forward() * std::cos(angle)) * LaunchVelocity,
                   ForceMode::VelocityChange);
    // The output must get past the closed lid; the pair collides again after the wait.
    EnableCollisions(*lid, *body, false);
    FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Toss, GetTransform().Position());
    co_await WaitUtils::WaitForSecondsFixed(SecondsBetweenOutputs);
    // It may have been collected or bonded meanwhile.
    if (body)
        EnableCollisions(*lid, *body, true);
}

void TransmutationStation::ShowFailure() {
    OutputLidAnimator->SetTrigger("OutputLidOpen");
    FmodAudio::PlayOneShot(FmodEvents::Plants_CookerPlant_Error, GetTransform().Position());
    SmokeEmitter->Emit(SmokePuffs);
    // The order matters: each failure is counted, but shownHelp is set only once the other
    // conditions hold. The hint therefore comes at the fourth failure if nothing has worked yet,
    // and only once.
    if (++numFailedRecipes > FailuresWithoutHint && !hasCookedValidRecipe && !std::exchange(shownHelp, true))
        HelpBubble::Spawn(OutputSpawnLocation, Axis::Up * 0.2f, "That recipe didn't seem to work.", true, true,
                          HintSeconds);
}

std::vector<ResourceFlavor> TransmutationStation::OutputsFromRecipe(const MoleculeBlueprint& blueprint) const {
    if (blueprint.Nodes.empty()) {
        Log::Info("(TransmutationStation) No inputs provided for cooking.");
        return {};
    }
    if (const TransmutationRecipe* recipe = RecipeCollection->Find(blueprint))
        return recipe->Outputs;
    Log::Info("(TransmutationStation) The input recipe did not match any recorded recipes.");
    return {};
}

void TransmutationStation::EnableCollisions(const Rigidbody& body1, const Rigidbody& body2, bool enable) {
    // Collisions are switched for each pair of colliders, so bodies with 2 and 3 colliders take 6
    // calls. The physics call takes "ignore", hence the negated flag.
    for (const Ref<Collider>& first : body1.GetComponentsInChildren<Collider>())
        for (const Ref<Collider>& second : body2.GetComponentsInChildren<Collider>())
            Physics::IgnoreCollision(*first, *second, !enable);
}

}
