/*
 * Moves the player onto an object shortly after it wakes, and registers two empty components so
 * that scene data can name them.
 */
#include "game/props/SmallProps.h"

#include "core/harness/GameHarness.h"
#include "core/travel/TeleportTool.h"

namespace vessen::inline game {

VESSEN_REGISTER(RecenterPlayerOnAwake);
VESSEN_REGISTER(CloneTimerPickup);
VESSEN_REGISTER(Maw);

void RecenterPlayerOnAwake::Awake() {
    awakeFrame = GameHarness::FixedFrameCount();
}

void RecenterPlayerOnAwake::FixedUpdate() {
    // The equality lets this run for one step only: awake at frame 40, it teleports at 41 and then
    // stays idle.
    if (GameHarness::FixedFrameCount() == awakeFrame + 1)
        GetComponent<TeleportTool>()->TeleportImmediately(
            {.Position = GetTransform().Position(),
             .Orientation = TeleportDestination::YawOf(GetTransform().Forward())});
}

}
