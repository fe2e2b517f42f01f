/*
 * Exchanges a price in one resource for an output, in one of two modes fixed at Awake. With a
 * collector, a lever pull checks and takes the whole price at once; with a bucket, accepted
 * arrivals are counted one by one until they cover it. Both ways end in SpawnOutput, and the
 * bucket's partial payment is what gets saved.
 */
#include "game/goals/PurchaseStation.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/serialization/CoreUtils.h"
#include "engine/ui/TextBlock.h"
#include "game/achievements/AchievementManager.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/Seed.h"
#include "kappel/controls/KVRLever.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
namespace {

// Seeds outside the table unlock nothing.
void UnlockInfinitePack(ResourceFlavor seed) {
    constexpr std::pair<ResourceFlavor, AchievementID> Packs[] = {
        {ResourceFlavor::PluckPlantSeed, AchievementID::InfiniteBlusherSeeds},
        {ResourceFlavor::CutPlantSeed, AchievementID::InfiniteBadgertailSeeds},
        {ResourceFlavor::FloatFruitSeed, AchievementID::InfiniteFloatFruitSeeds},
        {ResourceFlavor::PopPlantSeed, AchievementID::InfinitePopPlantSeeds}};
    for (const auto& [flavor, achievement] : Packs)
        if (flavor == seed)
            AchievementManager::Unlock(achievement);
}

}

VESSEN_REGISTER(PurchaseStation);

void PurchaseStation::Describe(TypeInfo<PurchaseStation>& type) {
    type.Extends<SavableBehaviour>()
        .Field("Input", &PurchaseStation::Input)
        .Field("Output", &PurchaseStation::Output)
        .Field("UsingCollector", &PurchaseStation::UsingCollector)
        .Field("InfiniteSeedPack", &PurchaseStation::InfiniteSeedPack)
        .Field("InBucketCollider", &PurchaseStation::InBucketCollider)
        .Field("InputSignText", &PurchaseStation::InputSignText)
        .Field("OutputSignText", &PurchaseStation::OutputSignText)
        .Field("Loc_Spawn", &PurchaseStation::Loc_Spawn)
        .Field("SeedPackPrefab", &PurchaseStation::SeedPackPrefab)
        .Field("Collector", &PurchaseStation::Collector)
        .Field("Lever", &PurchaseStation::Lever);
}

void PurchaseStation::Awake() {
    SavableBehaviour::Awake();
    OutputSignText->SetText(
        fmt::format("{}<sup>{}</sup>", ResourceHelpers::SpriteTag(Output.Flavor), EffectiveOutput().NumberToString()));
    ShowPrice();
    // Only one mode is subscribed, so Lever and Collector matter just for the first and
    // InBucketCollider just for the second.
    if (UsingCollector)
        Lever->OnEngage.Subscribe(this, [this] { BuyFromCollector(); });
    else
        TriggerStreams::Of(*InBucketCollider).OnEnter.Subscribe(this, [this](Ref<Collider> entering) {
            Receive(*entering);
        });
}

// An endless pack ignores Output.Number. The sign, the spawned item and the purchase event all go
// through here, so they agree on the amount.
ResourceAmount PurchaseStation::EffectiveOutput() const {
    return InfiniteSeedPack ? ResourceAmount(ResourceAmount::EffectivelyInfinity, Output.Flavor) : Output;
}

void PurchaseStation::BuyFromCollector() {
    // Exactly the price is enough: 5 of 5 buys and leaves none. The result picks the sound too, so
    // a refused pull is also heard.
    const bool affordable = Collector->Resources[Input.Flavor] >= Input.Number;
    FmodAudio::PlayOneShot(affordable ? FmodEvents::Tools_Harvester_PumpSuccess : FmodEvents::Tools_Harvester_Detach,
                           Lever->GetTransform().Position());
    if (!affordable)
        return;
    Collector->Resources.Remove(Input);
    SpawnOutput();
    OnPurchased.Emit(EffectiveOutput());
    if (InfiniteSeedPack)
        UnlockInfinitePack(Output.Flavor);
}

// Takes a payment into the bucket. Whatever is not wholly of the price's flavor, or is compound,
// is tossed out and leaves the count as it was.
void PurchaseStation::Receive(const Collider& entering) {
    if (!arrival.Notice(*InBucketCollider, entering))
        return;
    if (!arrival.IsAllOf(Input.Flavor) || arrival.IsCompound())
        return arrival.TossOut();

    arrival.Swallow();
    // An accepted arrival is worth exactly one, which holds because compounds were refused above.
    ++currentAmount.Number;
    // Comes before the reset below, so that the last payment of five shows as 5/5.
    ShowPrice();
    if (currentAmount.Number >= Input.Number) {
        // The count starts over before the goods appear; the next arrival pays toward a new
        // purchase.
        currentAmount.Number = 0.0f;
        SpawnOutput();
        // An endless pack earns its achievement however it was bought: the Sanctuary sells its pop seeds by the bucket.
        if (InfiniteSeedPack)
            UnlockInfinitePack(Output.Flavor);
    }
}

// With a price of 5 the lever sign shows 5 and the icon; a bucket paid 2 shows 2/5 and the icon.
void PurchaseStation::ShowPrice() const {
    const std::string price = fmt::format("{}{}", Input.Number, ResourceHelpers::SpriteTag(Input.Flavor));
    InputSignText->SetText(UsingCollector ? price : fmt::format("{}/{}", currentAmount.Number, price));
}

void PurchaseStation::SpawnOutput() const {
    // A single unit comes loose. An endless output is far above 1, so it takes the pack path even
    // where Output.Number is 1.
    if (EffectiveOutput().Number <= 1.0f) {
        CoreUtils::SpawnPrefab(ResourceHelpers::GetPrefab(Output.Flavor), Loc_Spawn->Position(), IdentityRotation);
        return;
    }
    const Ref<SeedPack> pack = CoreUtils::SpawnPrefab(SeedPackPrefab, Loc_Spawn->Position(), IdentityRotation);
    pack->Resource = EffectiveOutput();
    // The text has to be refreshed after Resource is assigned, to show the new contents.
    pack->UpdateText();
}

void PurchaseStation::Save(SaveState& state) {
    state.Put("currentAmount", currentAmount);
}

void PurchaseStation::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("currentAmount", currentAmount);
    // The sign written in Awake predates the restored count, so it is written again.
    ShowPrice();
}

}
