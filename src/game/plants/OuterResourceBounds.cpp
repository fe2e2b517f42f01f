/*
 * Sorts what hits the outer collider by its components: a respawnable thing is sent back, a pack
 * or seed is credited to the wallet, and other resources are just destroyed. Destruction is put
 * off to a later timeslot, so discarded remembers until then what has been dealt with.
 */
#include "game/plants/OuterResourceBounds.h"

#include "core/harness/VessenSystemScheduler.h"
#include "engine/physics/Collision.h"
#include "game/achievements/AchievementManager.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/Respawnable.h"
#include "game/plants/Inventory.h"
#include "game/plants/Seed.h"

namespace vessen::inline game {

VESSEN_REGISTER(OuterResourceBounds);

void OuterResourceBounds::OnCollisionEnter(const Collision& collision) {
    GameObject& thrown = collision.OtherObject();
    // Without this, a seed that strikes twice before it is destroyed would be paid back as two.
    if (std::ranges::count(discarded, Ref<GameObject>(thrown)) > 0)
        return;
    if (const Ref<Respawnable> respawnable = thrown.GetComponent<Respawnable>()) {
        AchievementManager::Unlock(AchievementID::DropTokenOutWindow);
        respawnable->Respawn();
    } else if (const Ref<SeedPack> pack = thrown.GetComponent<SeedPack>()) {
        Inventory::Instance().Seeds.Add(pack->Resource);
        Discard(thrown);
    } else if (const Ref<Resource> resource = thrown.GetComponent<Resource>()) {
        if (ResourceHelpers::IsSeed(resource->Flavor))
            Inventory::Instance().Seeds.Add({1, resource->Flavor});
        Discard(thrown);
    }
}

void OuterResourceBounds::Discard(GameObject& thrown) {
    // Entries whose object is gone are cleared here, so the list does not grow without end.
    std::erase_if(discarded, [](const Ref<GameObject>& object) { return !object; });
    discarded.push_back(thrown);
    VessenSystemScheduler::ScheduleDestroy(this, thrown, SystemExecutionTimeslot::PostGameplay);
}

}
