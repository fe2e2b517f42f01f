#pragma once

#include "scenarios/Achievements.h"
#include "scenarios/Playthrough.h"

namespace vessen::inline script {

/// Once the bell has rung, with the Still Room's machine built: its goal fed for the Dispensary's key and that room's
/// price banked; the Dispensary's two cooks, its goal for the Pump House's key, its challenge and the Pump House's
/// price; and the Pump House's machine, to its challenge. It ends in the Pump House's middle.
Routine PlayTheMedicineRooms(Player& player, const Journey& journey, AchievementLog& achievements);

/// In the Garden, by the machine that feeds its collector: the endless pack of its shop, bought once the collector
/// holds its price. It ends in the Garden's middle.
Routine BuyTheGardensEndlessPack(Player& player, const Journey& journey, AchievementLog& achievements);

}
