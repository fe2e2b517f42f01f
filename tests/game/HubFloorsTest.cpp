/*
 * Teleports the player to three depths of the hub scenery and checks that the right hand's arc,
 * held out by a stick pushed forward, lands on wood about 5.5 m ahead.
 */
#include "core/travel/TeleportTool.h"
#include "core/travel/TravelTest.h"
#include "core/travel/VRTeleporter.h"

namespace vessen::inline tests {
namespace {

using HubFloorsTest = TravelTest;

TEST_F(HubFloorsTest, RoomWalkwayAndBalconyCanBeLandedOn) {
    Begin(R"({"template": "Assets/Game/Hub/Scenery"}, {"template": "Assets/Kit/RoomFloor"})");
    // Switched off so that the arc cannot land on this object instead.
    Find("Floor")->SetActive(false);
    const VRTeleporter& arc = *Rig().RightHand->GetComponentInChildren<VRTeleporter>();
    Right().Stick = {0, 1};
    for (const float z : {-3.0f, 2.0f, 7.5f}) {
        TeleportTool::Instance()->TeleportImmediately({.Position = {0, 0, z}});
        Step(2);
        ASSERT_TRUE(arc.Destination()) << z;
        EXPECT_VECTOR_NEAR(arc.Destination()->Position, Vector3(0.2f, 0, z + 5.5f), 0.15f);
        EXPECT_EQ(arc.Destination()->FootstepSound.EventPath(), "event:/Player/TeleportWood");
    }
}

}
}
