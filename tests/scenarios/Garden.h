#pragma once

#include "script/Player.h"

namespace vessen::inline script {

/// Where the clone that feeds the Garden's goal picks.
inline const std::string GardenGoalPlant = "Room/SecondBed/Middle";

/// A clone of two measures brings the Garden's goal a fruit every 4 s from a plant sown for it, until its case opens.
Routine EarnTheStudysKey(Player& player);
/// The spot of the Garden's first bed that the lessons sowed and that no clone picks from.
std::string GardenBankPlant();
/// Picks fruit from the plant on that spot into the collector, and pumps them all into the stockpile.
Routine Bank(Player& player, int fruit, std::string spot);
/// From the room's aisle or the hub: pulls the lever of the balcony doors' toll booth, which buys them if the stockpile
/// holds the price.
Routine PullBalconyToll(Player& player);

}
