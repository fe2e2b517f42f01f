/*
 * Keeps the count of the player's seeds and runs the flower that hands them out and takes them
 * back. Toggle opens it near the hand, where UpdatePetals hangs floating seeds on petals whose
 * kind is in stock; grabbing one leads through TakeOut to a smaller count and a closing flower.
 * Seeds and packs that come back are added to the count and destroyed in Deposit. A floating seed
 * still belongs to the count until it is grabbed; from then on seedsInWorld keeps track of it for
 * Save.
 */
#include "game/plants/Inventory.h"

#include "core/audio/FmodAudio.h"
#include "core/hud/HandNotice.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "engine/xr/KeyCard.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/CollectibleHintEffect.h"
#include "game/plants/InventorySeedSpot.h"
#include "game/plants/Seed.h"
#include "game/platforms/GameConfiguration.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

namespace {

constexpr std::string_view InventorySeedsKey = "Seeds", InventoryEnabledKey = "InventoryEnabled";
constexpr float NearHand = 0.1f;     // m: the flower opens where it is, when the hand is this close
constexpr float AheadOfHand = 0.2f;  // m

Vector3 MainHandPosition(const PlayerRig& rig) {
    return rig.MainHand()->GetTransform().Position();
}

ResourceFlavor KindOf(const Seed& seed) {
    return seed.GetComponent<Resource>()->Flavor;
}

bool IsHeld(const Ref<Collider>& collider) {
    const Ref<KVRInteractableItem> item = collider->GetComponentInParent<KVRInteractableItem>();
    return item && item->IsGrabbed();
}

void ShowHint(const Seed& seed, bool shown) {
    // Inactive children are searched too, or a hint that was hidden could not be found again to
    // show it.
    if (const auto hint = seed.GetComponentInChildren<CollectibleHintEffect>(Inactive::Include))
        hint->GetGameObject().SetActive(shown);
}

}

VESSEN_REGISTER(Inventory);

void Inventory::Describe(TypeInfo<Inventory>& type) {
    type.Extends<SavableBehaviour>()
        .Field("SeedHolder", &Inventory::SeedHolder)
        .Field("OpenSeedHolderPlayable", &Inventory::OpenSeedHolderPlayable)
        .Field("CloseSeedHolderPlayable", &Inventory::CloseSeedHolderPlayable)
        .Field("ReturnToInventoryRegion", &Inventory::ReturnToInventoryRegion)
        .Field("ReturnToInventoryIndicator", &Inventory::ReturnToInventoryIndicator)
        .Field("SeedSpots", &Inventory::SeedSpots)
        .Field("ResourceFlavors", &Inventory::ResourceFlavors)
        .Field("MaxHandRadius", &Inventory::MaxHandRadius)
        .ExecuteAfter<RealPlayer>();
}

Inventory& Inventory::Instance() {
    return FindSingle<Inventory>();
}

bool Inventory::WouldTake(const GameObject& released) {
    // Destroying a held thing releases it too.
    const Ref<Inventory> inventory = released.IsMarkedForDestruction() ? nullptr : FindCached<Inventory>();
    return inventory && inventory->IsOpen() && inventory->HoveringSeeds.ContainsChildOf(released);
}

bool Inventory::IsSeedOrPack(const Collider& collider) {
    return collider.GetComponentInParent<Seed>() || collider.GetComponentInParent<SeedPack>();
}

void Inventory::Awake() {
    SavableBehaviour::Awake();
    for (const ResourceAmount& amount : GameConfiguration::Instance().StartingSeeds)
        Seeds.Set(amount.Flavor, amount.Number);

    const TriggerStreams& region = TriggerStreams::Of(*ReturnToInventoryRegion);
    region.OnEnter.Subscribe(this, [this](Ref<Collider> other) { HoveringSeeds.StartCollision(*other); });
    region.OnExit.Subscribe(this, [this](Ref<Collider> other) { HoveringSeeds.EndCollision(*other); });
    SeedHolder->OnStopped.Subscribe(this, [this](Ref<Timeline> stopped) {
        // The end of the opening timeline arrives here too, and leaves the flower showing.
        if (stopped == CloseSeedHolderPlayable)
            SeedHolder->GetGameObject().SetActive(false);
    });
    // While the bag is not yet given, its button says so.
    if (const PlayerRig& rig = *RealPlayer::Instance()->Rig; rig.XRInput())
        rig.Input->OnButton4Press.Subscribe(this, [this] {
            // This subscription is made once and outlasts OnDisable, unlike openButton, so it has
            // to stay quiet while Toggle answers the button.
            if (!IsEnabled())
                HandNotice::Show(RealPlayer::Instance()->Rig->MainHand()->GetTransform(), NotYetText);
        });
}

void Inventory::OnEnable() {
    SeedHolder->GetGameObject().SetActive(false);
    if (const PlayerRig& rig = *RealPlayer::Instance()->Rig; rig.XRInput())
        openButton = rig.Input->OnButton4Press.Subscribe(this, [this] { Toggle(); });
    KeyCard::Offer(KeyCardAction, true);
}

void Inventory::OnDisable() {
    openButton = {};
    KeyCard::Offer(KeyCardAction, false);
}

void Inventory::FixedUpdate() {
    if (!IsOpen())
        return;
    const Vector3 hand = MainHandPosition(*RealPlayer::Instance()->Rig);
    // Height does not count, so a hand raised straight up keeps the flower open. Waiting for a
    // running timeline keeps the closing one from being cut short by a second close in the next
    // step.
    if (AmbitMath::DistanceAlongFloor(GetTransform().Position(), hand) > MaxHandRadius && !SeedHolder->IsPlaying())
        CloseSeedSelector();
    ReturnToInventoryIndicator->SetActive(std::ranges::any_of(HoveringSeeds.GetColliding(), IsHeld));
}

void Inventory::Toggle() {
    if (SeedHolder->IsPlaying())
        return;
    if (IsOpen())
        CloseSeedSelector();
    else
        OpenSeedSelector(*RealPlayer::Instance()->Rig);
}

void Inventory::OpenSeedSelector(const PlayerRig& rig) {
    // Stopping a closing timeline hides the flower, so that comes first.
    SeedHolder->Stop();
    SeedHolder->GetGameObject().SetActive(true);
    if (Distance(GetTransform().Position(), MainHandPosition(rig)) > NearHand)
        MoveToHand();
    SeedHolder->Play(OpenSeedHolderPlayable);
    UpdatePetals();
    OnOpenInventory.Emit();
    FmodAudio::PlayOneShot(FmodEvents::Player_Inventory_Open, GetTransform().Position());
}

void Inventory::CloseSeedSelector() {
    // The list is emptied before the first seed goes, so code that runs during the destruction
    // finds no dying seed in it. A seed that was just grabbed is spared, as the grab handler has
    // already taken it off.
    for (const Ref<Seed>& seed : std::exchange(floatingSeeds, {}))
        if (seed)
            DestroyImmediate(seed->GetGameObject());
    ReturnToInventoryRegion->GetGameObject().SetActive(false);
    // A trigger that is switched off reports no exits.
    HoveringSeeds = CollisionTracker(&IsSeedOrPack);
    SeedHolder->Stop();
    // If the closing timeline was running, stopping it has hidden the flower through OnStopped,
    // and it must not play again. After an opening one the flower still shows, and closes from
    // here.
    if (IsOpen())
        SeedHolder->Play(CloseSeedHolderPlayable);
    OnCloseInventory.Emit();
}

void Inventory::MoveToHand() {
    const PlayerRig& rig = *RealPlayer::Instance()->Rig;
    const Vector3 head = rig.Head->GetTransform().Position(), hand = MainHandPosition(rig);
    // The flower goes past the hand as seen from the head, at the hand's height. With the head at
    // (0, 1.6, 0) and the hand at (0, 1.2, 0.5), the flat direction is (0, 0, 1) and the flower
    // lands at (0, 1.2, 0.7).
    GetTransform().SetPosition(hand + AheadOfHand * Normalized(AmbitMath::ToXZ(hand - head)));
    AmbitMath::LookAtXZ(GetTransform(), head);
}

void Inventory::UpdatePetals() {
    for (size_t i = 0; i < SeedSpots.size(); ++i) {
        // A petal without a kind of its own counts as empty and shows a blank.
        const int count = i < ResourceFlavors.size() ? Seeds.GetRounded(ResourceFlavors[i]) : 0;
        SeedSpots[i]->NumberDisplay->SetText(count > 0 ? ResourceAmount::NumberToString(count) : "");
        if (count > 0)
            SpawnSeed(SeedSpots[i]->GetTransform(), ResourceFlavors[i]);
    }
}

void Inventory::SpawnSeed(Transform& parent, ResourceFlavor seedType) {
    if (Seeds.IsEmpty())
        return Log::Info("No seeds in the seed selector!");
    const Ref<GameObject> prefab = ResourceHelpers::GetPrefab(seedType);
    if (!prefab)
        return;
    const Ref<Seed> seed =
        CoreUtils::SpawnPrefab(prefab, {}, {}, {.Parent = parent, .CoordinateSpace = CoreUtils::Space::Self})
            ->GetComponent<Seed>();
    const Ref<KVRInteractableItem> item = seed->GetComponent<KVRInteractableItem>();
    // Noted before it is changed, so that the grab handler can give the body its own mode back.
    const CollisionDetectionMode detection = item->GetRigidbody()->CollisionDetection();
    ShowHint(*seed, false);
    item->Body->SetCollisionDetection(CollisionDetectionMode::Discrete);
    const ModifierLayer<bool> floating = item->KinematicState().AddOverrideLayer(true);
    item->OnBeginInteraction.Subscribe(this, [=, this] {
        // The first grab takes the seed off the list; later grabs find nothing to erase and
        // return, so the wallet pays for it once. It also has to be off the list before TakeOut,
        // whose CloseSeedSelector destroys what is still on it.
        if (std::erase(floatingSeeds, seed) == 0)
            return;
        OnPlayerGrabsNewSeed.Emit(seed);
        item->KinematicState().RemoveOverrideLayer(floating);
        item->Body->SetCollisionDetection(detection);
        TakeOut(*seed, seedType);
    });
    floatingSeeds.push_back(seed);
}

Ref<Seed> Inventory::FloatingSeed(ResourceFlavor kind) const {
    const auto found =
        std::ranges::find_if(floatingSeeds, [&](const Ref<Seed>& seed) { return seed && KindOf(*seed) == kind; });
    return found == floatingSeeds.end() ? nullptr : *found;
}

// The seed leaves its petal before the flower closes, so it is not hidden along with it. With 3 of
// a kind in the wallet, 2 remain and the grabbed one joins seedsInWorld, so a save still comes to
// 3.
void Inventory::TakeOut(Seed& seed, ResourceFlavor seedType) {
    seed.GetTransform().SetParent(nullptr);
    ShowHint(seed, true);
    Seeds.Set(seedType, Seeds[seedType] - 1.0f);
    CloseSeedSelector();
    seedsInWorld.push_back(seed);
    FmodAudio::PlayOneShot(FmodEvents::Player_Inventory_PickSeed, seed.GetTransform().Position());
}

// Once the seed is destroyed, its entry in seedsInWorld is empty and the next save drops it, so it
// is not counted twice.
void Inventory::AddFreeSeedToInventory(Seed& seed) {
    const ResourceFlavor kind = KindOf(seed);
    Seeds.Set(kind, Seeds[kind] + 1.0f);
    Deposit(kind, seed.GetGameObject());
}

void Inventory::AddSeedPack(SeedPack& pack) {
    Seeds.Add(pack.Resource);
    Deposit(pack.Resource.Flavor, pack.GetGameObject());
}

// Callers raise the count first, because UpdatePetals shows what Seeds holds by then.
void Inventory::Deposit(ResourceFlavor kind, GameObject& container) {
    UpdatePetals();
    PlaySeedAddedEffect(kind);
    DestroyImmediate(container);
}

void Inventory::PlaySeedAddedEffect(ResourceFlavor kind) {
    // A deposited kind needs a petal at its own index, or at() throws; a kind that is not listed
    // gets the sound without the effect.
    for (size_t i = 0; i < ResourceFlavors.size(); ++i)
        if (ResourceFlavors[i] == kind)
            SeedSpots.at(i)->SeedAddedEffect->Play();
    FmodAudio::PlayOneShot(FmodEvents::Player_Inventory_Deposit, GetTransform().Position());
}

void Inventory::Save(SaveState& state) {
    // Destroyed seeds have to go first, since KindOf dereferences each entry.
    std::erase_if(seedsInWorld, [](const Ref<Seed>& seed) { return !seed; });
    ResourceCollection owned;
    owned.Add(Seeds);
    for (const Ref<Seed>& seed : seedsInWorld)
        owned.Add({1, KindOf(*seed)});
    state.Put(InventorySeedsKey, owned);
    state.Put(InventoryEnabledKey, IsEnabled());
}

void Inventory::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto(InventorySeedsKey, Seeds);
    // A state without this key leaves the bag enabled or disabled as it is.
    SetEnabled(state.Get<bool>(InventoryEnabledKey).value_or(IsEnabled()));
}

}
