#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// With a fruit in each hand before the stand of toothpicks at that path: both on the one that waits there, the pair
/// moved on beyond the right end of the next and the left hand's fruit put there; then the left hand lets go, takes the
/// third fruit from where `third` says, puts it on that one's left end and lets go. The right hand holds the row.
Routine BondARowOfThree(Player& player, std::string toothpicks, std::function<Spot()> third);

inline constexpr std::string_view Laboratory = "Platform_Act1_Laboratory";

/// Three clones of four measures: one bakes a tart into the dish, one cuts a fruit into it, and one bonds the row and
/// cooks it into medicine, which the still throws into the collector.
Routine BuildTheLaboratorysMachine(Player& player);
/// Beside the still, with its machine running: a fourth clone catches each medicine as it leaves the still and lobs
/// it into the goal, until the goal's case opens.
Routine EarnTheLaboratorysGoal(Player& player);

}
