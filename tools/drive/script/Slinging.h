#pragma once

#include <functional>

#include "game/plants/WaterPlant.h"
#include "script/Player.h"

namespace vessen::inline script {

/// The world velocity at which the plant's drop would leave if its pouch were let go so far from its rest.
Vector3 SlingVelocity(Ref<WaterPlant> plant, const Vector3& pull);
/// Takes the pouch, draws it back so that, without drag, the drop will be at the target so long after it leaves, and
/// lets go, once `letGoWhen` says so if it is given. It fails the scenario when that is further than the band goes. The
/// hand is then empty, at the pulled place.
Routine Sling(Hand& hand, Ref<WaterPlant> plant, Spot target, float flightSeconds,
              std::function<bool()> letGoWhen = {});

}
