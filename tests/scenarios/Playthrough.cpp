#include "scenarios/Playthrough.h"

#include "core/serialization/SaveManager.h"
#include "scenarios/Menus.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

Routine Checkpoint(Player& player, const Journey& journey) {
    if (!journey.Restarts || SaveManager::Instance()->NoSavingAllowed())
        co_return;
    co_await player.Restart();
    co_await Arrive("MainMenu");
    ExpectText(Start, "Continue");
    co_await Click(player, Start);
    co_await Arrive("Main");
    co_await WaitForRoom();
}

}
