#pragma once

#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view Dispensary = "Platform_Act3_Laboratory2";

/// Until the toothpick stand of the bench at that path holds one: the next comes a second after the last is carried
/// off.
Routine WaitForToothpick(std::string_view bench);
/// A cook's whole loop at a bench of the Dispensary's kind, at that path, before the pot at "Room/Cooker": the tart and
/// a pop fruit on one toothpick, a second pop fruit on the next, each pop fruit let go as soon as it is on; then the
/// medicine carried to the pot by its tart, and the lever pulled. `across` leads from the bench's tarts over its
/// middle, `away` from the bench to the cook. With `beforeTheLever`, that runs between the drop and the pull.
Routine CookMedicineB(Player& player, std::string bench, Vector3 across, Vector3 away,
                      std::function<Routine()> beforeTheLever = {});
/// In the Dispensary, from its middle: steps up to the bench "Room/East" or "Room/West" and records a clone of the
/// chosen length that cooks medicine B there every loop, once both pop fruit are ripe and `when` has come. It ends
/// there, with both hands at rest.
Routine RecordADispensaryCook(Player& player, std::string_view side, std::function<Routine()> when = {});

}
