/*
 * Works the developer window and the room dial with the player's hands and checks what each
 * changes in the game. The first scenario grants fruit, saves, grants again and reloads, so that
 * the loss of the second grant shows that the saved state came back; then it jumps to a room
 * picked from the list. The window is hidden at first and is built anew by the reload, so it has
 * to be opened twice, and its parts are looked up again instead of being kept. The second scenario
 * changes rooms by a turn of the dial, without the lift.
 */
#include "game/menus/DeveloperWindow.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/serialization/SaveManager.h"
#include "engine/system/Files.h"
#include "engine/system/WriteQueue.h"
#include "engine/ui/UiDropdown.h"
#include "game/economy/Stockpile.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "kappel/controls/Dials.h"
#include "script/Cloning.h"
#include "script/Harvesting.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

namespace vessen::inline script {
namespace {

// Runs as the scenario's Prepare step, because the settings have to be in the data folder before
// the game reads them.
void AllowTheWindow(const std::filesystem::path& dataFolder) {
    Files::Write(dataFolder / "Settings/VessenCoreSettings.json",
                 R"({"AllowDeveloperWindow": true, "PlayFromBeginningOfGame": false})");
}

// Looked up at each call: a reference kept from before the reload would point to a window that no
// longer exists.
Ref<GameObject> Panel() {
    return Find("DeveloperWindow/Panel");
}

Spot Widget(std::string_view path) {
    return Spot(Find(fmt::format("DeveloperWindow/Panel/{}", path)));
}

/// The off hand's stick, clicked.
Routine Toggle(Player& player) {
    // A press flips the window between shown and hidden, so the caller has to know which it was.
    // The two steps let the change take effect.
    co_await OffHand(player).Press(Button::StickClick);
    co_await WaitSteps(2);
}

}

VESSEN_SCENARIO(DeveloperWindowScenario, .Name = "developer-window", .StartScene = MainScene,
                .Prepare = AllowTheWindow) {
    co_await WaitForRoom();
    Expect(!Panel()->IsActiveSelf(), "the window to start hidden");
    co_await Toggle(player);
    Expect(Panel()->IsActiveSelf(), "the stick to show the window");
    co_await player.LookAt(Panel());
    player.Shot("window");

    co_await player.Right.Click(Widget("Resources/AddPluckPlantFruit"));
    ExpectEqual(Banked(ResourceFlavor::PluckPlantFruit), 100, "the stockpile after one grant");
    co_await player.Right.Click(Widget("Keep/Save"));
    co_await WaitSteps(2);
    // Saving goes through a queue of writes. Reading the file before the queue is empty could give
    // the old contents or none.
    WriteQueue::Drain();
    const std::string saved = Files::Read(SaveState::GetSaveFilePath());
    // The backslashes are part of the text sought: the state is JSON kept as a string inside other
    // JSON, so its quotes are escaped.
    Expect(saved.find(R"(\"Number\":100.0)") != std::string::npos, "the save to hold the grant");

    // Not saved, so that the reload has something to undo: 200 must fall back to 100.
    co_await player.Right.Click(Widget("Resources/AddPluckPlantFruit"));
    ExpectEqual(Banked(ResourceFlavor::PluckPlantFruit), 200, "the stockpile after a second grant");
    co_await player.Right.Click(Widget("Keep/Reload"));
    // The start is awaited before the end. Waiting for the end alone would be met at once, before
    // the reload had begun.
    co_await WaitUntil([] { return SceneLoadingManager::ReloadingProfileInstance(); }, "the profile to reload", 1.0f);
    co_await WaitUntil([] { return !SceneLoadingManager::ReloadingProfileInstance(); }, "the reload to end", 20.0f);
    co_await WaitForRoom();
    ExpectEqual(Banked(ResourceFlavor::PluckPlantFruit), 100, "the stockpile as it was saved");

    // The reload made the window anew, hidden.
    co_await Toggle(player);
    co_await player.LookAt(Panel());
    const Ref<UiDropdown> rooms = Find<UiDropdown>("DeveloperWindow/Panel/Rooms/Choice");
    co_await player.Right.Click(Spot(rooms));
    // The list's entries are given two steps to appear before one of them is clicked.
    co_await WaitSteps(2);
    const std::string chosen = "Platform_Act1_Study";
    // Checked beforehand, so that the spot found activated at the end can be put down to the jump.
    Expect(!LevelSelector::FindSpot(chosen)->Activated, "the Study to be unknown at first");
    co_await player.Right.Click(Widget("Rooms/Choice/List/Viewport/Content/" + chosen));
    // The dropdown holds an index, which is turned back into the room's name for the comparison.
    ExpectEqual(rooms->Options().at(static_cast<size_t>(rooms->GetValue())), chosen, "the room chosen");
    player.Shot("room-chosen");
    co_await player.Right.Click(Widget("Rooms/Jump"));
    co_await WaitForRoom();
    ExpectEqual(CurrentRoom().Name(), chosen, "the room jumped to");
    Expect(LevelSelector::FindSpot(chosen)->Activated, "its spot on the globe to be revealed");
}

}

namespace vessen::inline script {

/// The room dial beside the hub: a letter's turn brings the room of that place in the hub's list, with no ride.
VESSEN_SCENARIO(RoomDial, .Name = "room-dial", .StartScene = MainScene, .Beside = "Assets/Prototype/RoomDial") {
    co_await WaitForRoom();
    const PlatformManager& rooms = *PlatformManager::Instance();
    const auto standing = [&rooms](int index) { return rooms.CurrentPlatform == rooms.PlatformList().at(index); };
    Expect(standing(0), "the first room to stand in the well");
    const Ref<Transform> dial = Find<Transform>("RoomDial/Dial/Wheel");
    // It stands at the well's rim: reached from the room's edge below it.
    const Vector3 rim = Find<Transform>("RoomDial")->Position();
    // Scales the rim's position to a distance of 4.6 from the origin in the same direction: a rim
    // at (0, 0, 6) gives (0, 0, 4.6).
    co_await player.Teleport(rim * (4.6f / Length(rim)));
    co_await player.LookAt(dial);
    // One rung is one letter, so this moves the choice from index 0 to index 1.
    co_await TurnWheel(player.Right, dial, KVRLetterSpinner::RungAngleInterval);
    co_await player.Right.Release();
    co_await player.Right.Rest();
    // The room can be current while the change is still under way, so both are awaited.
    co_await WaitUntil(
        [&] { return rooms.CurrentPlatform == rooms.PlatformList().at(1) && !rooms.ChangingPlatforms(); },
        "the dial's room to stand in the well", 10.0f);
    Expect(!PlatformTransition::Instance()->ChangingPlatforms(), "no ride in the lift");
    player.Shot("room-dial");
}

}
