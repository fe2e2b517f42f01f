/*
 * Takes bodies from the bucket trigger and accepts or rejects them by kind. An accepted one is
 * counted into Resources or, while auto harvest is on, straight into the Stockpile. Awake sets up
 * the trigger, card and toll subscriptions; Restore loads the counts and then links their changes
 * to OnResourceChange, which refreshes the cards. The auto harvest flag is kept on the platform,
 * so the toll booth, a docked harvester and the deposits all work with the same setting.
 */
#include "game/economy/FruitCollector.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/CoreUtils.h"
#include "engine/animation/Animator.h"
#include "engine/ui/TextBlock.h"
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
    // Outside a room this stays empty; auto harvest then reads as off, and setting it does
    // nothing.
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
    // A fallback for when no saved count can be read, so that a loaded bucket is not given its
    // starting fruit again.
    if (!state.GetInto("Resources", Resources, SavedAs))
        for (const ResourceAmount& amount : StartingResources)
            Resources.Add(amount);
    UpdateCards();
    // Linked after the counts are loaded, hence the direct card update above, but before the
    // transfer below, so that what comes from the room's background can still reach the listeners.
    Resources.OnChanged.Subscribe(this, [this] { OnResourceChange.Emit(); });
    if (platform)
        Resources.TransferFrom(platform->Background.Resources);
    // A room that banks by itself has banked what it made while the player was away, and an old save may hold a
    // count here that nothing could ever pump; either would stop the bucket taking any other kind.
    if (AutoHarvestEnabled())
        BankAll();
}

void FruitCollector::BankAll() {
    for (const ResourceAmount amount : Resources)
        Stockpile::Instance().AddResources(amount, false);
    // The loop walks the collection itself, so it may be emptied only afterwards.
    Resources.Clear();
}

bool FruitCollector::AutoHarvestEnabled() const {
    return platform && platform->Background.AutoHarvest;
}

void FruitCollector::SetAutoHarvestEnabled(bool value) {
    if (platform)
        platform->Background.AutoHarvest = value;
}

void FruitCollector::InBucketTriggerEnter(Collider& collider) {
    if (!arrival.Notice(*InBucketTrigger, collider))
        return;
    // IsAllOf also fails for a body without resources, which is why CountArrivals can read the
    // first one unchecked. A compound is refused even when its kinds fit.
    if (arrival.IsAllOf(RequiredFlavor()) && !arrival.IsCompound()) {
        animator->SetTrigger("TriggerAccept");
        // This has to come before Swallow, which destroys the body that carries the resources.
        CountArrivals();
        arrival.Swallow();
    } else {
        animator->SetTrigger("TriggerReject");
        arrival.TossOut();
    }
}

// No value means that the kind does not matter. Without a designated kind the first entry held
// decides, so a bucket with 3 units of one kind tosses out other kinds until it is emptied. Under
// auto harvest, deposits bypass Resources, so an emptied bucket stays empty and the next body may
// be of another kind.
std::optional<ResourceFlavor> FruitCollector::RequiredFlavor() const {
    if (UseDesignatedResourceFlavor)
        return DesignatedResourceFlavor;
    return Resources.IsEmpty() ? std::nullopt : std::optional((*Resources.begin()).Flavor);
}

// Every Resource component is one unit: a body with three of them adds 3 in all, but Output gets a
// single event with the amount 3.
void FruitCollector::CountArrivals() {
    const std::vector<Ref<Resource>>& arrivals = arrival.Resources();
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
    // The room's flag follows the toll even when there is no port to put a harvester on.
    SetAutoHarvestEnabled(active);
    if (!active) {
        if (autoHarvester)
            DestroyImmediate(autoHarvester->GetGameObject());
    } else if (const Ref<HarvesterPort> port = GetComponentInChildren<HarvesterPort>()) {
        autoHarvester =
            CoreUtils::SpawnPrefab(AutoHarvesterPrefab, port->NozzlePose->Position(), port->NozzlePose->Rotation());
        // It was spawned at the nozzle pose, so it needs no glide, and an OnDock handler has
        // already run when this returns.
        autoHarvester->DockToPort(*port, false);
    }
}

}
