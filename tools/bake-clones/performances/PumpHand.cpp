#include "game/economy/PumpNozzle.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

/// For the Fields' record: a clone of hers that strokes the collector's pump once a loop, standing where its handle
/// points, clear of the fruit that is batted in over the collector.
VESSEN_SCENARIO(PumpHand, .Name = "Assets/Game/Platforms/Fields/PumpHand", .StartScene = MainScene,
                .Prepare = BeginWithRoomsOpen) {
    co_await WaitForRoom();
    co_await Ride(player, "Platform_Act2_Fields");
    co_await EnterRoom(player);
    co_await ChooseLength(player, 2);
    const Ref<PumpNozzle> pump = Find<PumpNozzle>("Room/Collector");
    const Transform& body = pump->GetTransform();
    const Vector3 out = Normalized(Vector3(-body.Forward().x, 0.0f, -body.Forward().z));
    co_await player.Teleport(Vector3(body.Position().x, 0.0f, body.Position().z) + out * 0.75f);
    co_await player.Face(Spot(pump));
    co_await player.Right.Reach(Spot(pump) + Axis::Up * 0.5f + out * 0.2f);
    co_await Record(player, Pump(player.Right, pump));
}

}
