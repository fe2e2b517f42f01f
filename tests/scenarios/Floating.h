#pragma once

#include "game/plants/FloatFruit.h"
#include "game/plants/FloatPlant.h"
#include "script/Player.h"

namespace vessen::inline script {

inline constexpr std::string_view Fields = "Platform_Act2_Fields";

/// Rides to the Fields, unless the player is there, and stands in the middle.
Routine GoToFields(Player& player);
/// In the Fields: a clone picks both fruit and tosses them along the lane, and a second catches them and sends them on
/// into the collector, two every four measures. It ends south of the bed, with the machine running.
Routine BuildTheFieldsMachine(Player& player);
/// In the Fields: a clone of two measures takes a float fruit from the middle plant and drops it into the goal's
/// bucket, one every 4 s, which in time opens the goal's case.
Routine FeedTheFieldsGoal(Player& player);
/// The float plant on that spot of the Fields' bed: "Left" or "Middle".
Ref<FloatPlant> FieldsPlant(std::string_view spot);

/// Takes the plant's fruit as soon as it is ripe and tosses it level towards that point at 3 m/s.
Routine TossTowards(Hand& hand, Ref<FloatPlant> plant, Vector3 lane);
/// From that place, a clone of two measures takes a float fruit from the plant and drops it into the goal's bucket, one
/// every 4 s, which in time opens the goal's case. It carries each over the bucket in so many seconds.
Routine FeedAFloatFruitGoal(Player& player, Ref<FloatPlant> plant, Ref<Component> goal, Vector3 stand,
                            float carry = 0.5f);
/// A free fruit that has come within reach of that point, drifting towards +X.
Ref<FloatFruit> ArrivingAt(Vector3 lane);
/// Catches so many fruit, one after another, as they come by that point, and flings each straight at the target at
/// 2.8 m/s.
Routine PassOnFrom(Hand& hand, Vector3 lane, Vector3 target, int count);

/// Swats the fruit with the open hand, from behind, so that it flies off at about this velocity. The hand comes at it
/// round its side, from wherever it is, and ends past where the fruit was.
Routine Bat(Hand& hand, Ref<FloatFruit> fruit, Vector3 velocity);

/// A ripe float fruit is batted off its plant and along by the other hand, then caught, and held still it vanishes
/// after its idle time. The player stands so far from the fruit along the floor, with room to its east.
Routine BatFloatFruitFrom(Player& player, Ref<FloatPlant> plant, Vector3 stand);
/// The same in the Fields.
Routine BatFloatFruit(Player& player);

}
