#pragma once

#include "core/assistants/CloningTool.h"
#include "script/Player.h"

namespace vessen::inline script {

/// For reading what the player's tool is doing.
CloningTool& Cloning();
/// The one made last.
Ref<Assistant> NewestClone();

/// Taps the clone button, and fails the scenario when no recording has begun. It ends in the recording's first step.
Routine StartRecording(Player& player);
/// Waits for a bounded recording to stop by itself, ends an unbounded one, and then waits for the clone.
Routine FinishRecording(Player& player);
/// Makes a clone of the performance, which must fit in the chosen length.
Routine Record(Player& player, Routine performance);
/// Picks 1, 2 or 4 measures, or no limit, on the selector.
Routine ChooseLength(Player& player, std::optional<int> measures);
/// Reaches for the clone's neck, wherever it goes, and waits until it is gone.
Routine DeleteClone(Player& player, Ref<Assistant> clone);
/// Until the clone has played this frame of its loop.
Routine WaitForLoopFrame(Ref<Assistant> clone, int frame = 0);
/// Until the clone, head and hands, has stood still for a quarter of a second.
Routine WaitUntilStill(Ref<Assistant> clone);

/// The hand with the clone and delete buttons.
Hand& OffHand(Player& player);

}
