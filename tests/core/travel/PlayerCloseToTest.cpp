/*
 * Checks when the player counts as close to a place, with the rig at the origin.
 */
#include "core/player/PlayerCloseTo.h"

#include "TravelTest.h"

namespace vessen::inline tests {
namespace {

using PlayerCloseToTest = TravelTest;

TEST_F(PlayerCloseToTest, MeasuresStrictlyAlongTheFloorAndPrefersTheGetter) {
    Begin(R"({"name": "Far", "position": [0, 0, 5]})");
    Rig().GetTransform().SetPosition({});
    PlayerCloseTo close;
    // Height 9 is ignored, and a floor distance of exactly 1 is still too far.
    close.Location = {1.0f, 9.0f, 0.0f};
    EXPECT_FALSE(close.IsComplete());
    close.Location.x = 0.99f;
    EXPECT_TRUE(close.IsComplete());
    close.LocationGetter = [] { return Find<Transform>("Far"); };
    EXPECT_FALSE(close.IsComplete());
}

}
}
