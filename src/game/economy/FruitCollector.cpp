#include "game/economy/FruitCollector.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/ui/TextBlock.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/DockToCollector.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Resource.h"
#include "game/economy/Stockpile.h"
#include "game/economy/TollBooth.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformContent.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
namespace {

constexpr auto SavedAs = SaveState::SerializationStrategy::AmbitJson;
constexpr float TossOutward = 1.25f, TossUpward = 1.5f;  ///< m/s

}

VESSEN_REGISTER(FruitCollector);

void FruitCollector::Describe(TypeInfo<FruitCollector>& type) {
    type.Extends<SavableBehaviour>()
        .Field("InBucketTrigger", &FruitCollector::InBucketTrigger)
        .Field("UICards", &FruitCollector::UICards)
        .Field("Output", &FruitCollector::Output)
        .Field("AutoHarvesterTollBooth", &FruitCollector::AutoHarvesterTollBooth)
        .Field("AutoHarvesterPrefab", &FruitCollector::AutoHarvesterPrefab)
        .Field("UseDesignatedResourceFlavor", &FruitCollector::UseDesignatedResourceFlavor)
        .Field("DesignatedResourceFlavor", &FruitCollector::DesignatedResourceFlavor)
        .Field("StartingResources", &FruitCollector::StartingResources);
    // A booth restored as active docks the harvester, which should find the count already there to bank.
    type.ExecuteBefore<TollBooth>();
}

void FruitCollector::Awake() {
    SavableBehaviour::Awake();
    OnResourceChange.Subscribe(this, [this] { UpdateCards(); });
    if (!Output)
        Output = GetComponentInParent<OutputTracker>();
    TriggerStreams::Of(*InBucketTrigger).OnEnter.Subscribe(this, [this](Ref<Collider> other) {
        InBucketTriggerEnter(*other);
    });
    UpdateCards();
    animator = GetComponent<Animator>();
    if (const Ref<PlatformContent> content = GetComponentInParent<PlatformContent>())
        platform = content->GetPlatform();
    if (AutoHarvesterTollBooth)
        AutoHarvesterTollBooth->State.Subscribe(
            this, [this](TollBooth::TollState state) { FollowToll(state == TollBooth::TollState::Active); });
}

void FruitCollector::Save(SaveState& state) {
    state.Put("Resources", Resources, SavedAs);
}

void FruitCollector::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    if (!state.GetInto("Resources", Resources, SavedAs))
        for (const ResourceAmount& amount : StartingResources)
            Resources.Add(amount);
    UpdateCards();
    Resources.OnChanged.Subscribe(this, [this] { OnResourceChange.Emit(); });
    if (platform)
        Resources.TransferFrom(platform->Background.Resources);
}

bool FruitCollector::AutoHarvestEnabled() const {
    return platform && platform->Background.AutoHarvest;
}

void FruitCollector::SetAutoHarvestEnabled(bool value) {
    if (platform)
        platform->Background.AutoHarvest = value;
}

void FruitCollector::InBucketTriggerEnter(Collider& collider) {
    const Ref<Rigidbody> body = collider.GetComponentInParent<Rigidbody>();
    // Several colliders of one body may enter in the step that takes it.
    if (!body || body->IsMarkedForDestruction() || !collider.GetComponentInParent<KVRInteractable>())
        return;

    const Vector3 bucket = InBucketTrigger->GetTransform().Position();
    body->GetComponentsInChildren(arrivals);
    if (AcceptsArrivals() && !body->GetComponent<CombinedObject>()) {
        FmodAudio::PlayOneShot(FmodEvents::Tools_CollectorDeposit, bucket);
        animator->SetTrigger("TriggerAccept");
        CountArrivals();
        Destroy(body->GetGameObject());
    } else {
        animator->SetTrigger("TriggerReject");
        const Vector3 away = Normalized(collider.GetTransform().Position() - bucket);
        body->SetVelocity({away.x * TossOutward, TossUpward, away.z * TossOutward});
    }
}

std::optional<ResourceFlavor> FruitCollector::RequiredFlavor() const {
    if (UseDesignatedResourceFlavor)
        return DesignatedResourceFlavor;
    return Resources.IsEmpty() ? std::nullopt : std::optional((*Resources.begin()).Flavor);
}

bool FruitCollector::AcceptsArrivals() const {
    const std::optional<ResourceFlavor> required = RequiredFlavor();
    const auto fits = [&](const Ref<Resource>& resource) { return !required || resource->Flavor == *required; };
    return !arrivals.empty() && std::ranges::all_of(arrivals, fits);
}

void FruitCollector::CountArrivals() {
    for (const Ref<Resource>& resource : arrivals) {
        if (AutoHarvestEnabled())
            Stockpile::Instance().AddResources({1, resource->Flavor}, false);
        else
            Resources.Set(resource->Flavor, Resources[resource->Flavor] + 1.0f);
    }
    if (Output)
        Output->ResourceGeneration.Emit({static_cast<int>(arrivals.size()), arrivals.front()->Flavor});
}

void FruitCollector::UpdateCards() const {
    const ResourceAmount designated(Resources[DesignatedResourceFlavor], DesignatedResourceFlavor);
    const std::string text =
        UseDesignatedResourceFlavor ? designated.ToRichTextString() : Resources.GetRichTextString();
    for (const Ref<TextBlock>& card : UICards)
        card->SetText(text);
}

void FruitCollector::FollowToll(bool active) {
    SetAutoHarvestEnabled(active);
    if (!active) {
        if (autoHarvester)
            DestroyImmediate(autoHarvester->GetGameObject());
    } else if (const Ref<HarvesterPort> port = GetComponentInChildren<HarvesterPort>()) {
        autoHarvester =
            CoreUtils::SpawnPrefab(AutoHarvesterPrefab, port->NozzlePose->Position(), port->NozzlePose->Rotation());
        autoHarvester->DockToPort(*port, false);
    }
}

}
