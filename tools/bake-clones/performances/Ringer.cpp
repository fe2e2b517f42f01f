#include "script/Bells.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

/// For the Belfry: the clone he left at its east bell on the long night, which strikes it once a measure still.
VESSEN_SCENARIO(Ringer, .Name = "Assets/Game/Platforms/BellBeast/Ringer", .StartScene = MainScene,
                .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    co_await Ride(player, "Platform_Act2_BellBeast");
    co_await EnterRoom(player);
    co_await ChooseLength(player, 1);
    co_await GoToBell(player, "East2");
    co_await Record(player, StrikeBell(player.Right, "East2"));
}

}
