#pragma once

#include "scenarios/Achievements.h"
#include "script/Player.h"

namespace vessen::inline script {

/// From the Garden's middle, by the hub's piano: its song with one stumble, which starts it again, and then whole.
Routine PlayTheSong(Player& player);
/// Once the room's collector holds the price of its shop's endless pack, the shop's lever pulled for it, which unlocks
/// the achievement. It ends in the room's middle.
Routine BuyTheEndlessPack(Player& player, AchievementLog& achievements, std::string_view achievement);

}
