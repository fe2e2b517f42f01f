/*
 * Prepares saves with chosen rooms open, and takes the player between the hub's console and its
 * rooms. The Begin functions only write files, so they have to run before the game starts. In a
 * running game, Ride awaits CallRoom, which goes to the console, selects the room and pulls the
 * lever; Ride then waits until a room stands and checks its name. The way to or from the console
 * depends on whether the player is within 5 m of the world's origin.
 */
#include "script/Rooms.h"

#include "game/platforms/PlatformTransition.h"
#include "script/Console.h"

namespace vessen::inline script {
namespace {

constexpr Vector3 Middle{}, AisleEnd{0.0f, 0.0f, 3.6f}, Walkway{0.0f, 0.0f, 6.6f};
constexpr float RoomRadius = 5.0f;  // m

// AisleEnd, 3.6 m from the origin, still counts as in the room; Walkway, at 6.6 m, does not.
bool IsInRoom(const Player& player) {
    return Length(player.Feet()) < RoomRadius;
}

Routine GoBy(Player& player, std::vector<Vector3> places) {
    // A place within 0.5 m counts as reached, so a player who already stands there does not hop.
    for (const Vector3& place : places)
        if (Distance(player.Feet(), place) > 0.5f)
            co_await player.Teleport(place);
}

}

void BeginWithRoomsOpen(const std::filesystem::path& dataFolder) {
    BeginWithRoomsOpen(dataFolder, {});
}

void BeginWithRoomsOpen(const std::filesystem::path& dataFolder, std::span<const std::string_view> alsoSaved,
                        std::span<const std::string_view> stillShut) {
    // The hub's own names for the rooms' records, and the profile's layout on disk.
    constexpr std::array Records{"Garden",         "Study",     "LaboratoryB",  "TrafficJam", "Badgertails2",
                                 "Laboratory",     "Frog",      "Fields",       "Sanctuary",  "PopPlant",
                                 "SinkingFeeling", "WaterBond", "BellBeast",    "FuelBeast",  "Laboratory2",
                                 "OxygenMachine",  "Launch",    "WaterMedicine"};
    const std::filesystem::path userData = dataFolder / "UserData" / "UserData_RoomsOpen";
    // The opening is over, and the creatures that close the first two acts are done with, so no act's rooms are shut.
    std::vector<std::string> entries{R"("Version": "2")", R"("TutorialComplete": "true")",
                                     R"("FrogBeastIncomplete": "false")", R"("BellBeastIncomplete": "false")"};
    std::vector<std::string> found;
    for (const std::string_view record : Records) {
        // A shut room is left out of the list, the count and the paid costs together: with one of
        // the 18 shut, the count is 17. A name that is not in Records shuts nothing.
        if (std::ranges::find(stillShut, record) != stillShut.end())
            continue;
        // The list is itself JSON inside a JSON string, so its quotes are escaped.
        found.push_back(fmt::format(R"(\"Main/Rooms/{}:Platform\")", record));
        entries.push_back(fmt::format(R"("Main/Rooms/{}:PlatformCost/Satisfied": "true")", record));
    }
    entries.push_back(fmt::format(R"("ActivatedPlatformsCount": "{}")", found.size()));
    entries.push_back(fmt::format(R"("LevelSelectSphere/ActivatedPlatforms": "[{}]")", fmt::join(found, ",")));
    entries.insert(entries.end(), alsoSaved.begin(), alsoSaved.end());
    Files::Write(userData / "metadata.json", R"({"Guid": "UserData_RoomsOpen"})");
    Files::Write(userData / "SaveProfiles/SaveProfile_0/savestate.json",
                 fmt::format("{{\n  {}\n}}\n", fmt::join(entries, ",\n  ")));
}

void BeginWithRoomShut(const std::filesystem::path& dataFolder, std::string_view record, int price,
                       std::string_view kind) {
    const std::string purse =
        fmt::format(R"("Stockpile/Resources": "[{{\"Number\":{},\"Flavor\":\"{}\"}}]")", price, kind);
    // These are only views; purse has to live until the save is written.
    const std::array<std::string_view, 1> saved{purse}, shut{record};
    BeginWithRoomsOpen(dataFolder, saved, shut);
}

// Needs a room to be there, as after WaitForRoom; while the game restarts there may be none.
Platform& CurrentRoom() {
    return *PlatformManager::Instance()->CurrentPlatform;
}

Routine WaitForRoom() {
    // Also while a damaged save makes the game start again from the one before.
    const auto stands = [] {
        const Ref<PlatformManager> rooms = PlatformManager::Instance();
        return !SceneLoadingManager::ReloadingProfileInstance() && rooms && rooms->CurrentPlatform &&
               !rooms->ChangingPlatforms() && !PlatformTransition::Instance()->ChangingPlatforms();
    };
    co_await WaitUntil(stands, "a room to stand in the hub", 15.0f);
    co_await WaitSteps(1);
}

Routine GoToLift(Player& player) {
    co_await GoBy(player, IsInRoom(player) ? std::vector{Middle, AisleEnd, Walkway, AtTheConsole()}
                                           : std::vector{AtTheConsole()});
    co_await player.Face(Console().Sphere->GlobeBody);
}

Routine EnterRoom(Player& player) {
    co_await GoBy(player, IsInRoom(player) ? std::vector{Middle} : std::vector{Walkway, AisleEnd, Middle});
    // A point level with the head, so the gaze ends neither up nor down.
    co_await player.Face(player.HeadPosition() + Axis::Forward);
}

Routine CallRoom(Player& player, std::string_view room) {
    co_await GoToLift(player);
    co_await Select(player, room);
    co_await WaitUntil([] { return Console().ReadyToChangePlatforms(); }, "the console to be ready", 30.0f);
    co_await player.Right.Pull(Console().ChangePlatformsLever);
    Expect(PlatformTransition::Instance()->ChangingPlatforms(), "the lift to start");
}

Routine Ride(Player& player, std::string_view room) {
    co_await CallRoom(player, room);
    co_await player.Right.Rest();
    co_await WaitForRoom();
    // This is the platform's name, such as Platform_Act1_Garden, and not the record name Garden
    // that the saves use.
    ExpectEqual(CurrentRoom().Name(), room, "the room");
}

}
