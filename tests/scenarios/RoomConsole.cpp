#include "script/Console.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {

VESSEN_SCENARIO(RoomConsole, .Name = "room-console", .StartScene = "Assets/Prototype/RoomConsole") {
    co_await WaitForRoom();
    ExpectEqual(CurrentRoom().Name(), "Platform_Act1_Study", "the room it starts in");
    // Across the water to the landing, and up to the console.
    co_await player.Teleport(Vector3(-3.0f, 0.0f, 3.0f));
    co_await player.Teleport(AtTheConsole());
    co_await player.Face(Console().Sphere->GlobeBody);
    for (const std::string_view room : {"Platform_Act1_LaboratoryB", "Platform_Act1_Frog"})
        co_await WaitUntil([room] { return SpotOf(room).IsShown(); }, "the enabled room's spot to rise", 5.0f);
    player.Shot("globe");
    // Both rooms cost more than the stockpile holds, so the lift would refuse a room the setup left shut.
    ExpectEqual(Banked(ResourceFlavor::PluckPlantFruit), 0, "the stockpile");
    co_await Ride(player, "Platform_Act1_LaboratoryB");
    player.Shot("kitchen");
    co_await Ride(player, "Platform_Act1_Frog");
    player.Shot("frog");
}

}
