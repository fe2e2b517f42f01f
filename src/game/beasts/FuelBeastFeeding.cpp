/*
 * Moves fruit from the spouts into sponges, and plays the beast's rising. A spout that has been
 * turned on fires fruit when markers on its timeline arrive; a sponge destroys each fruit it
 * touches and keeps a tally by flavour, from which its text, colour and size follow. The eater
 * simply removes resources that touch it. The flow waits for the player's head to enter a trigger,
 * then drives the beast's animator.
 */
#include "game/beasts/FuelBeastFeeding.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/player/PlayerRig.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/FloatFruit.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
namespace {

constexpr PropertyId BaseColor("_BaseColor");
constexpr std::string_view Pumping = "Pumping";

}

VESSEN_REGISTER(FruitSpout);
VESSEN_REGISTER(FruitSponge);
VESSEN_REGISTER(ResourceEater);
VESSEN_REGISTER(Flow_RaiseTheBeast);

void FruitSpout::Describe(TypeInfo<FruitSpout>& type) {
    type.Extends<SavableBehaviour>()
        .Field("FruitSpeed", &FruitSpout::FruitSpeed)
        .Field("FruitSpin", &FruitSpout::FruitSpin)
        .Field("Resource", &FruitSpout::Resource)
        .Field("Director", &FruitSpout::Director)
        .Field("PumpAnimator", &FruitSpout::PumpAnimator)
        .Field("PumpSpeed", &FruitSpout::PumpSpeed)
        .Field("Loc_Output", &FruitSpout::Loc_Output);
}

void FruitSpout::Awake() {
    SavableBehaviour::Awake();
    RecreateRand();
    if (PumpAnimator)
        PumpAnimator->Speed = PumpSpeed;
}

// Calling this on a spout that is already open plays no second burst, but it does restart the
// delay before fruit may fire. Loc_Output must be assigned, whereas the animator is optional.
void FruitSpout::TurnOn() {
    if (!isOn)
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_SpoutBurstOpen, Loc_Output->Position());
    timeTurnedOn = GameHarness::FixedTime();
    isOn = true;
    if (PumpAnimator)
        PumpAnimator->SetBool(Pumping, true);
}

// A string marker never fires fruit: "start" renews the random source and other text is ignored.
// Generic markers are the trigger for a shot.
void FruitSpout::OnNotify(PlayableDirector&, const Marker& marker) {
    if (const auto* text = marker.As<StringMarker>()) {
        if (text->Data == "start")
            RecreateRand();
    } else if (marker.As<GenericMarker>()) {
        FireFruit();
    }
}

void FruitSpout::FireFruit() {
    // Markers that arrive while the spout is off or still within TurnOnDelay are dropped, not
    // queued, so no backlog bursts out afterwards.
    if (!isOn || GameHarness::FixedTime() - timeTurnedOn < TurnOnDelay)
        return;
    const Ref<GameObject> prefab = ResourceHelpers::GetPrefab(Resource);
    if (!prefab)
        return;
    const Ref<GameObject> fruit = CoreUtils::SpawnPrefab(prefab, Loc_Output->Position(), Loc_Output->Rotation());
    if (const Ref<FloatFruit> floating = fruit->GetComponentInChildren<FloatFruit>())
        floating->StartIdleTimer();
    // Drawn before the body is looked up, so every spawned fruit uses up three random numbers,
    // whether or not it has a Rigidbody.
    const float r1 = rand.Next(), r2 = rand.Next(), r3 = rand.Next();
    if (const Ref<Rigidbody> body = fruit->GetComponentInChildren<Rigidbody>()) {
        body->SetAngularVelocity({FruitSpin * FruitSpin * r1, FruitSpin * FruitSpin * r2, FruitSpin * r3});
        body->SetVelocity(Loc_Output->Forward() * FruitSpeed);
    }
    // Replaces the spawn rotation: the fruit's forward axis now points along the outlet's up, and
    // its own up along the direction of flight. The velocity was taken from the outlet, so turning
    // the fruit does not alter its course.
    fruit->GetTransform().SetRotation(LookRotation(Loc_Output->Up(), Loc_Output->Forward()));
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_SpoutSpawnFruit, Loc_Output->Position());
    // The filter turns down every collision. It captures nothing, so it stays valid on the fruit
    // even if the spout is gone.
    if (const Ref<KVRInteractableItem> item = fruit->GetComponentInChildren<KVRInteractableItem>())
        item->CollisionSoundFilter = [](const Collision&) { return false; };
}

void FruitSpout::Save(SaveState& state) {
    if (Director)
        state.Put("CurrentTimelineTime", Director->Time());
    if (PumpAnimator)
        state.Put("PumpingState", PumpAnimator->GetBool(Pumping));
    state.Put("IsOn", isOn);
}

// Sets isOn directly instead of calling TurnOn, so loading an open spout plays no burst sound and
// does not restart the delay. A missing timeline or pump entry leaves that part as it is.
void FruitSpout::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("IsOn", isOn);
    if (const auto time = state.Get<double>("CurrentTimelineTime"); time && Director)
        Director->SetTime(*time);
    if (const auto pumping = state.Get<bool>("PumpingState"); pumping && PumpAnimator)
        PumpAnimator->SetBool(Pumping, *pumping);
}

void FruitSponge::Describe(TypeInfo<FruitSponge>& type) {
    type.Field("MinJuiceScale", &FruitSponge::MinJuiceScale)
        .Field("MaxJuiceScale", &FruitSponge::MaxJuiceScale)
        .Field("MinShellScale", &FruitSponge::MinShellScale)
        .Field("MaxShellScale", &FruitSponge::MaxShellScale)
        .Field("ResourceText", &FruitSponge::ResourceText)
        .Field("Animation", &FruitSponge::Animation)
        .Field("Juice", &FruitSponge::Juice)
        .Field("Shell", &FruitSponge::Shell);
}

void FruitSponge::Awake() {
    // Current and target start equal, so the juice does not grow on its own before the first
    // fruit.
    juiceScale.CurrentValue = juiceScale.TargetValue = MinJuiceScale;
    ColorJuice();
}

// Each resource counts as one unit of its flavour. The tally is updated before the text and the
// colour are rebuilt, since both read from it.
void FruitSponge::OnTriggerEnter(Collider& other) {
    const Ref<Resource> resource = other.GetComponentInParent<Resource>();
    if (!resource)
        return;
    Resources.Add({1, resource->Flavor});
    if (ResourceText)
        ResourceText->SetText(Resources.GetRichTextString());
    if (Animation) {
        // Stopping first makes the clip start over when fruit arrives faster than it plays out.
        Animation->Stop();
        Animation->Play();
    }
    // Uses the count before this fruit is added, so counts 0 to 4 give tones 0 to 4 and a count of
    // 5 starts again at 0.
    FmodAudio::PlayOneShot(
        FmodEvents::Platforms_FuelBeast_SpongeAbsorb, GetTransform().Position(),
        {{FmodParameters::Platforms_FuelBeast_SpongeAbsorb_SequentialTone_Piano, static_cast<float>(numAbsorbed % 5)}});
    // Listeners are told before Destroy, while the resource can still be used.
    resource->OnMarkForDestroy.Emit();
    Destroy(resource->GetGameObject());
    ++numAbsorbed;
    ColorJuice();

    const float count = static_cast<float>(numAbsorbed);
    const float full = static_cast<float>(FullAt);
    // The shell jumps to its new size at once; the juice only gets a new target and springs there
    // in FixedUpdate.
    if (Shell)
        Shell->SetLocalScale(
            Vector3(NumUtils::MapBetweenRanges(count, 0.0f, full, MinShellScale, MaxShellScale, true)));
    juiceScale.TargetValue = NumUtils::MapBetweenRanges(count, 0.0f, full, MinJuiceScale, MaxJuiceScale, true);
    // A kick on top of the new target makes each gulp visible: 2.0 up to the 14th fruit, 0.6 from
    // the 15th. It replaces the present velocity rather than adding to it, and is withheld once
    // the juice has reached full scale.
    if (juiceScale.CurrentValue < MaxJuiceScale)
        juiceScale.CurrentVelocity = numAbsorbed < 15 ? 2.0f : 0.6f;
}

// Takes the colour of the flavour with the largest rounded amount. The test is strict, so with 3
// of one and 3 of another the first in iteration order wins; an empty tally gives white.
void FruitSponge::ColorJuice() {
    if (!Juice)
        return;
    Color color = Color::White;
    int most = 0;
    for (const ResourceAmount amount : Resources)
        if (amount.RoundedNumber() > most) {
            most = amount.RoundedNumber();
            color = ResourceHelpers::GetAssociatedColor(amount.Flavor);
        }
    Juice->Properties().SetColor(BaseColor, color);
    Juice->SetPropertyBlock(&Juice->Properties());
}

void FruitSponge::FixedUpdate() {
    juiceScale.Step(Time::FixedDeltaTime());
    if (Juice)
        Juice->GetTransform().SetLocalScale(Vector3(juiceScale.CurrentValue));
}

// The tally goes with the sponge, so fruit it had gathered is lost.
void FruitSponge::HitFloor(FloorCollisionCallbacks&) {
    Destroy(GetGameObject());
}

// Unlike the sponge, this keeps no count and does not emit OnMarkForDestroy.
void ResourceEater::OnTriggerEnter(Collider& other) {
    if (const Ref<Resource> resource = other.GetComponentInParent<Resource>())
        Destroy(resource->GetGameObject());
}

void Flow_RaiseTheBeast::Describe(TypeInfo<Flow_RaiseTheBeast>& type) {
    type.Extends<Flow>()
        .Field("FuelBeastAnimator", &Flow_RaiseTheBeast::FuelBeastAnimator)
        .Field("Trigger", &Flow_RaiseTheBeast::Trigger);
}

Routine Flow_RaiseTheBeast::FlowScript() {
    // Other colliders entering the trigger are passed over, and the wait goes on until the head
    // arrives.
    co_await WaitForFirst<Ref<Collider>>(TriggerStreams::Of(*Trigger).OnEnter,
                                         [](const Ref<Collider>& other) { return other && IsPlayerHead(*other); });
    // Raises only a sleeping beast, so one already at 2 is not set back to 1. The sound below
    // plays in either case.
    if (FuelBeastAnimator->GetInteger("Stage") == 0)
        FuelBeastAnimator->SetInteger("Stage", 1);
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_BeastRaise, FuelBeastAnimator->GetTransform().Position());
}

}
