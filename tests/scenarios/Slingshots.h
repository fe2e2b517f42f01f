#pragma once

#include "game/plants/WaterPlant.h"
#include "script/Player.h"

namespace vessen::inline script {

/// The slingshot on the stump "Room/<side>".
Ref<WaterPlant> Slingshot(std::string_view side);
/// The middle of the mouth of the bucket "Room/Collector", a little above the rim.
Vector3 Mouth();
/// Where to shoot from: 0.75 m back from the slingshot, away from the bucket.
Vector3 StandBehind(Ref<WaterPlant> plant);
/// From wherever the arc there is clear: stands back from the slingshot, away from the bucket, and records a clone that
/// shoots a ripe drop into it.
Routine ShootIntoTheBucket(Player& player, Ref<WaterPlant> plant);

}
