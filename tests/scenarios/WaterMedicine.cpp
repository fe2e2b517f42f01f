#include "game/economy/Resource.h"
#include "scenarios/Achievements.h"
#include "scenarios/WaterBond.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

VESSEN_SCENARIO(SolveWaterMedicine, .Name = "solve-water-medicine", .StartScene = MainScene,
                .Prepare = BeginWithRoomsOpen) {
    const AchievementLog achievements;
    co_await WaitForRoom();
    co_await Ride(player, "Platform_Act3_WaterMedicine");
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await BuildTheStillRoomsMachine(player);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await player.LookAt(Vector3(0.0f, 1.1f, -1.2f));
    co_await Wait(24.0f);
    player.Shot("machine");
    co_await MeetTheChallenge(player, achievements, "ChallengeWaterMedicine", ResourceFlavor::MedicineC, 30.0f);
}

}
