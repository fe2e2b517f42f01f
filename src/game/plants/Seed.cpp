/*
 * Connects loose seeds and seed packs to planter spots and the inventory. Both offer themselves to
 * the inventory when a hand lets go. A held seed also tells the spots beneath it, every fixed
 * step, that it is hovering, and a seed that touches a free spot has that spot plant it.
 */
#include "game/plants/Seed.h"

#include "engine/ui/TextBlock.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/Inventory.h"
#include "game/plants/PlanterSpot.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

VESSEN_REGISTER(Seed);
VESSEN_REGISTER(SeedPack);

void Seed::Describe(TypeInfo<Seed>& type) {
    type.Extends<SavableBehaviour>()
        .Field("SpawnedObject", &Seed::SpawnedObject)
        .Field("GrowInSound", &Seed::GrowInSound);
}

void Seed::Awake() {
    SavableBehaviour::Awake();
    item = GetComponent<KVRInteractableItem>();
    item->OnEndInteraction.Subscribe(this, [this] {
        if (Inventory::WouldTake(GetGameObject()))
            Inventory::Instance().AddFreeSeedToInventory(*this);
    });
}

void Seed::FixedUpdate() {
    constexpr size_t MaxHits = 5;
    if (!item->IsGrabbed())
        return;
    Physics::RaycastAll(GetTransform().Position(), -Axis::Up, Infinity, hits);
    // Looks at no more than five hits, and the min keeps the span within bounds: of 8 hits the
    // first 5 are checked, of 2 hits both.
    for (const RaycastHit& hit : std::span(hits).first(std::min(hits.size(), MaxHits)))
        if (const Ref<PlanterSpot> spot = hit.HitCollider->GetComponent<PlanterSpot>())
            spot->SetSeedHoveringThisFrame();
}

void Seed::OnCollisionEnter(const Collision& collision) {
    const Ref<PlanterSpot> spot = collision.OtherObject().GetComponent<PlanterSpot>();
    // A kinematic seed is not planted by touch, nor is one that meets an occupied spot.
    if (spot && !spot->CurrentPlant && !item->KinematicState().Get())
        spot->PlantSeed(*this);
}

void SeedPack::Describe(TypeInfo<SeedPack>& type) {
    type.Field("Resource", &SeedPack::Resource).Field("Text", &SeedPack::Text);
}

void SeedPack::Awake() {
    UpdateText();
    GetComponent<KVRInteractableItem>()->OnEndInteraction.Subscribe(this, [this] {
        if (Inventory::WouldTake(GetGameObject()))
            Inventory::Instance().AddSeedPack(*this);
    });
}

void SeedPack::UpdateText() {
    // Shows the flavour's sprite with the amount as a superscript; call it again after changing
    // Resource, since nothing here watches for that.
    Text->SetText(
        fmt::format("{}<sup>{}</sup>", ResourceHelpers::SpriteTag(Resource.Flavor), Resource.NumberToString()));
}

}
