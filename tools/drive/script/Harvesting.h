#pragma once

#include "game/economy/FruitCollector.h"
#include "game/economy/HarvesterPort.h"
#include "game/economy/PumpNozzle.h"
#include "script/Gardening.h"

namespace vessen::inline script {

/// The whole units in the stockpile.
int Banked(ResourceFlavor kind);

/// From the room's middle, takes a pluck seed from the flower and plants it on the spot of that path.
Routine SowAt(Player& player, std::string_view spot);
/// Carries what the hand holds over the bucket's Mouth and lets go of it. It is then falling.
Routine DropInto(Hand& hand, Ref<Component> bucket);
Routine PluckInto(Hand& hand, Ref<PluckPlant> plant, Ref<Component> bucket);
/// From the plant on a spot into a bucket, both named by their paths, and back to where the hand began.
Routine Deliver(Hand& hand, std::string spot, std::string bucket);
/// Holds the hand over a planter spot, out of the plant's way.
Routine HoverOver(Hand& hand, std::string spot);
/// Pushes the handle down until it is so many degrees from rest, brings it back up and lets go.
Routine Pump(Hand& hand, Ref<PumpNozzle> nozzle, float degrees = 52.0f);
/// Brings the tool that the hand holds down onto a port, and waits until it sits there.
Routine DockOn(Hand& hand, Ref<HarvesterPort> port);

}
