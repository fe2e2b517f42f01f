/*
 * Builds the small hub that the economy tests share and gives them short ways to read it. Open
 * writes both room scenes, loads the objects and waits for the first room; SaveAndRestart ends
 * with the same wait. Banked, Record and TextOf look their object up at each call, so they need
 * Open first but can be used again after a restart.
 */
#pragma once

#include "engine/ui/TextBlock.h"
#include "game/economy/ResourceHelpers.h"
#include "game/economy/Stockpile.h"
#include "game/platforms/PlatformManager.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {

/// A small hub with the stockpile and two rooms. The player starts in "Here", which holds what the test brings.
class EconomyTest : public ProfileTest {
protected:
    static constexpr ResourceFlavor Pluck = ResourceFlavor::PluckPlantFruit, Cut = ResourceFlavor::CutPlantFruit;

    void Open(std::string_view roomObjects = "") {
        // Braces are doubled because the text goes through fmt::format. The one single pair takes
        // the room's child objects, which callers pass as plain JSON.
        constexpr std::string_view Room = R"({{"objects": [{{"name": "Room", "components": {{"PlatformContent": {{}},
                                              "PlatformTime": {{}}}}, "children": [{}]}}]}})";
        WriteAsset("Assets/Rooms/Here.scene", fmt::format(Room, roomObjects));
        WriteAsset("Assets/Rooms/Away.scene", fmt::format(Room, ""));
        // Tests count from the five Pluck given here. "Here" has AutoHarvest off, so that fruit
        // stays in its collector until a test asks otherwise.
        LoadObjects(R"(
            {"name": "Game", "components": {"LoopingManager": {}, "RecordingContextManager": {}, "PlatformTransition": {},
              "GameConfiguration": {"StartingResources": [{"Number": 5, "Flavor": "PluckPlantFruit"}]}}},
            {"template": "Assets/Game/Economy/Stockpile", "position": [9, 0, 0]},
            {"name": "Rooms", "components": {"PlatformManager": {}}, "children": [
              {"name": "Here", "components": {"Platform": {"ContentScene": "Assets/Rooms/Here", "Background": {"AutoHarvest": false}}}},
              {"name": "Away", "components": {"Platform": {"ContentScene": "Assets/Rooms/Away"}}}]})");
        AwaitRoom();
    }

    void SaveAndRestart() {
        Save();
        Restart();
        AwaitRoom();
    }

    void GoTo(const std::string& room) {
        RunToEnd(PlatformManager::Instance()->ChangePlatformImmediate(room, {}, true));
        Step();
    }

    static float Banked(ResourceFlavor flavor) { return Stockpile::Instance().GetResourceNumberFloat(flavor); }
    // Hands out the live record, so tests can write rates and resources straight into it. The
    // room's name must exist.
    static Platform::BackgroundData& Record(std::string_view room) {
        return PlatformManager::Instance()->GetFromName(room)->Background;
    }
    static std::string TextOf(std::string_view path) { return Find<TextBlock>(path)->Text(); }
    static std::string Label(int number, ResourceFlavor flavor) {
        return std::to_string(number) + ResourceHelpers::SpriteTag(flavor);
    }

private:
    // Having a current platform is not enough: the change to it must also be over before a test
    // touches the room.
    void AwaitRoom() {
        const Ref<PlatformManager> rooms = PlatformManager::Instance();
        StepUntil([&] { return rooms->CurrentPlatform && !rooms->ChangingPlatforms(); });
        Step();
    }
};

}
