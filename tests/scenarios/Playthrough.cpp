/*
 * Plays the whole game twice over with the same routines, straight through and with restarts; the
 * journey handed down to them is the one difference, and the checkpoint acts on it.
 */
#include "scenarios/Playthrough.h"

#include "core/serialization/SaveManager.h"
#include "scenarios/Menus.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

Routine Checkpoint(Player& player, const Journey& journey) {
    // Restarting while saving is barred would lose progress, so such a checkpoint passes without
    // doing anything.
    if (!journey.Restarts || SaveManager::Instance()->NoSavingAllowed())
        co_return;
    co_await player.Restart();
    co_await Continue(player);
}

VESSEN_SCENARIO(Playthrough, .Name = "playthrough", .StartScene = FirstScene, .FromTheBeginning = true) {
    const Journey journey;
    co_await PlayActOne(player, journey);
    co_await PlayTheLaterActs(player, journey);
}

VESSEN_SCENARIO(PlaythroughWithRestarts, .Name = "playthrough-restarts", .StartScene = FirstScene,
                .FromTheBeginning = true) {
    const Journey journey{.Restarts = true};
    co_await PlayActOne(player, journey);
    co_await PlayTheLaterActs(player, journey);
}

}
