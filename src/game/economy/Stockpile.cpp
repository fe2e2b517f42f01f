/*
 * Holds the amount of each resource flavor and passes changes on to the text panels and to outside
 * listeners. Spending, adding and background production write through Change, and the subscription
 * made in Awake reacts to the collection's own signal. Each fixed step also advances the rooms
 * other than the current one, moving what their pumps can carry into the stock.
 */
#include "game/economy/Stockpile.h"

#include "engine/scene/Scene.h"
#include "engine/ui/TextBlock.h"
#include "game/economy/FruitChute.h"
#include "game/platforms/GameConfiguration.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(Stockpile);

void Stockpile::Describe(TypeInfo<Stockpile>& type) {
    type.Extends<SavableBehaviour>()
        .Field("ResourcesTextAreas", &Stockpile::ResourcesTextAreas)
        .ExecuteAfter<PlatformManager>();
}

Stockpile& Stockpile::Instance() {
    return FindSingle<Stockpile>();
}

void Stockpile::Awake() {
    SavableBehaviour::Awake();
    chutes = GetComponentsInChildren<FruitChute>();
    // Sized before the subscription, since UpdatePanels loops over shown and uses the same index
    // for the text areas.
    shown.resize(ResourcesTextAreas.size());
    resources.OnChanged.Subscribe(this, [this] {
        UpdatePanels();
        OnResourcesChange.Emit();
    });
}

void Stockpile::Save(SaveState& state) {
    state.Put("Resources", resources);
}

void Stockpile::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    const auto saved = state.Get<ResourceCollection>("Resources");
    resources.Add(saved ? *saved : ResourceCollection(GameConfiguration::Instance().StartingResources));
}

bool Stockpile::TryDeductResources(const ResourceAmount& amount) {
    if (!HasResources(amount))
        return false;
    Change(amount.Flavor, -amount.Number);
    return true;
}

void Stockpile::AddResources(const ResourceAmount& amount, bool playEvent) {
    Change(amount.Flavor, amount.Number);
    if (playEvent)
        DropThroughChutes(amount);
}

void Stockpile::ChangeResources(ResourceFlavor flavor, float delta) {
    if (resources[flavor] + delta < 0.0f)
        Log::Warning("Cannot deduct [{0}] [{1}]. The stockpile only has [{2}] [{1}].", delta, EnumName(flavor),
                     resources[flavor]);
    else
        Change(flavor, delta);
}

void Stockpile::FixedUpdate() {
    const Ref<PlatformManager> rooms = PlatformManager::Instance();
    if (!rooms)
        return;
    for (const Ref<Platform>& room : rooms->PlatformList())
        if (room != rooms->CurrentPlatform && room->Background.GeneratedRate)
            ProduceInBackground(*room);
}

void Stockpile::ProduceInBackground(Platform& room) {
    Platform::BackgroundData& record = room.Background;
    const auto [rate, flavor] = *record.GeneratedRate;
    const float waiting = record.Resources[flavor] + rate * Time::FixedDeltaTime();
    // The pump takes at most its rate for this step and the rest waits in the room: 2 a second
    // made and 1 a second pumped over 0.02 s leaves 0.02 of the 0.04 behind. Without a pump, all
    // of it waits.
    const float pumped = std::min(waiting, record.PumpRatePerSec.value_or(0.0f) * Time::FixedDeltaTime());
    record.Resources.Set(flavor, waiting - pumped);
    if (!record.PumpRatePerSec)
        return;

    // A step may move just a fraction of a unit, so the fruit to drop is the change in the rounded
    // stock: 5 before and 6 after drops one, 5 and 5 drops none.
    const int before = GetResourceNumber(flavor);
    Change(flavor, pumped);
    DropThroughChutes({GetResourceNumber(flavor) - before, flavor});
}

void Stockpile::DropThroughChutes(const ResourceAmount& amount) {
    if (chutes.empty() || amount.Number <= 0.0f)
        return;
    // A random start, then one chute after another: from 2 with three chutes, four units go to 0,
    // 1, 2 and 0. An amount of 2.5 sends three.
    auto chute = static_cast<size_t>(chuteChoice.Range(0, static_cast<int>(chutes.size())));
    for (int unit = 0; static_cast<float>(unit) < amount.Number; ++unit)
        chutes[++chute % chutes.size()]->SendFruit(amount.Flavor);
}

void Stockpile::UpdatePanels() {
    auto next = begin();
    for (size_t panel = 0; panel < shown.size(); ++panel) {
        // Panels beyond the last kind held are blanked, and kinds beyond the last panel are not
        // shown.
        const std::optional<ResourceAmount> amount = next == end() ? std::nullopt : std::optional(*next++);
        if (std::exchange(shown[panel], amount) != amount)
            ResourcesTextAreas.at(panel)->SetText(amount ? amount->ToRichTextString() : "");
    }
}

}
